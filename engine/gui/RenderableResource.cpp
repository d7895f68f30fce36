/*
 * Wraps either an animation set or a texture, looked up by path through the global managers, and
 * shows it on a RenderableWidget's scene object. The kind fixed at construction decides which
 * member applyTo uses.
 */
#include "engine/gui/RenderableResource.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"

namespace Gui
{
RenderableResource::RenderableResource(const boost::intrusive_ptr<Texture>& texture)
    : texture(texture), kind(TextureKind)
{
}

RenderableResource::RenderableResource(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set)
    : animationSet(set), kind(AnimationSetKind)
{
}

RenderableResource::~RenderableResource() = default;

boost::intrusive_ptr<RenderableResource> RenderableResource::load(const std::string& path)
{
    // An animation set found under the path wins over a texture with the same path.
    if (animationSetMan)
        if (boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(path))
            return new RenderableResource(set);
    boost::intrusive_ptr<Texture> found;
    if (textureMan)
    {
        found = textureMan->get(path);
        if (!found)
            found = textureMan->getDefaultResource();
    }
    // With no texture manager the texture stays null, and applyTo then clears the picture.
    return new RenderableResource(found);
}

void RenderableResource::applyTo(RenderableWidget& widget) const
{
    if (kind == AnimationSetKind)
    {
        // Reset is true, so every set already on the object is removed before this one starts.
        RenderableWidget::playAnimationSet(widget, animationSet.get(), true, nullptr);
        return;
    }
    SceneObject2d& object = widget.getObject();
    // A fresh texture instance is made each time the resource is applied.
    if (boost::intrusive_ptr<TextureInst> picture = texture ? createTextureInst(texture) : nullptr)
        object.setPicture(picture);
    else
        object.clearPicture();
}
}
