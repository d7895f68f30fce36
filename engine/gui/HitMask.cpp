/*
 * Keeps a hidden child picture beside a control so that hit tests can ask it in place of the
 * control: createHitMask makes and attaches it, readHitMask fills it from a "mask" element, and
 * hitTestWithMask shows it only for the length of one test.
 */
#include "engine/gui/HitMask.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"

#include <tinyxml.h>

namespace Gui
{
SceneObject2d* createHitMask(SceneObject2d& owner, const char* name)
{
    SceneObject2d* mask = SceneObject2d::create(owner.getOwnerScene(), Name<SceneNode>(name));
    mask->setVisible(false);
    owner.addChild(mask);
    return mask;
}

void readHitMask(SceneObject2d& mask, const TiXmlElement& element, const std::string& path)
{
    // The source resolves against the layout file that holds the element.
    const std::string src = resolveRelativePath(path, TiXmlExt::attribute<std::string>(&element, "src"));
    boost::intrusive_ptr<Texture> texture;
    // Without a texture manager no picture is set, and the hit test then falls back to the owner.
    if (textureMan)
    {
        texture = textureMan->get(src);
        if (!texture)
            texture = textureMan->getDefaultResource();
    }
    if (texture)
        mask.setPicture(createTextureInst(texture));
    if (element.Attribute("width"))
        mask.setWidth(static_cast<float>(TiXmlExt::attribute<unsigned int>(&element, "width")));
    if (element.Attribute("height"))
        mask.setHeight(static_cast<float>(TiXmlExt::attribute<unsigned int>(&element, "height")));
}

bool hitTestWithMask(SceneObject2d& owner, SceneObject2d& mask, int x, int y)
{
    if (!mask.getPicture())
        return owner.hitTest(static_cast<float>(x), static_cast<float>(y));
    // The mask is only visible while it is asked, so it is never drawn.
    mask.setVisible(true);
    const bool hit = mask.hitTest(static_cast<float>(x), static_cast<float>(y));
    mask.setVisible(false);
    return hit;
}
}
