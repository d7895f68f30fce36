/*
 * Reads influence elements into trees of declarative changes and applies them to the widgets they
 * name. read turns an element, and recursively each of its child elements, into an Influence.
 * apply finds the target widget through the GUI's root widget and changes only what the element
 * set. When apply plays an animation set, it records the GUI in the influence's own finish
 * callback, which later applies the nested influences with that GUI.
 */
#include "engine/gui/Influence.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneObject2d.h"

#include <tinyxml.h>

#include <cstdio>

namespace Gui
{
void Influence::OnFinishCallback::finished(AnimationSetInst<SceneNode>*)
{
    // The GUI is recorded only when apply plays or resets an animation, so before that nothing is
    // applied.
    if (!root)
        return;
    // A copy: applying may release the last other reference to this influence's parent list.
    const boost::intrusive_ptr<Influence> keep(&owner);
    const std::vector<boost::intrusive_ptr<Influence>> nested = owner.children;
    for (const boost::intrusive_ptr<Influence>& child : nested)
        child->apply(*root);
}

Influence::Influence() : onFinish(*this) {}

Influence::~Influence() = default;

boost::intrusive_ptr<Influence> Influence::read(const TiXmlElement& element, const std::string& path)
{
    boost::intrusive_ptr<Influence> influence(new Influence);
    influence->target = Name<Widget>(element.ValueStr());
    if (element.Attribute("visible"))
        influence->visible = TiXmlExt::attribute<bool>(&element, "visible");
    if (const char* colour = element.Attribute("text_color"))
    {
        unsigned int value = 0;
        // The value is read as hexadecimal; text that does not parse gives 0xFFFFFFFF instead of
        // failing the load.
        influence->textColor = std::sscanf(colour, "%X", &value) == 1 ? value : 0xFFFFFFFFu;
    }
    if (const char* texture = element.Attribute("texture"))
    {
        // Without a texture manager the attribute is ignored; an unknown file falls back to the
        // default texture.
        if (textureMan)
        {
            influence->texture = textureMan->get(resolveRelativePath(path, texture));
            if (!influence->texture)
                influence->texture = textureMan->getDefaultResource();
        }
    }
    if (element.Attribute("remove_texture"))
        influence->removeTexture = TiXmlExt::attribute<bool>(&element, "remove_texture");
    if (const char* anim = element.Attribute("anim"))
        if (animationSetMan)
            influence->animationSet = animationSetMan->get(resolveRelativePath(path, anim));
    if (element.Attribute("reset_anim"))
        influence->resetAnimation = TiXmlExt::attribute<bool>(&element, "reset_anim");
    // Every child element, whatever its tag, becomes a nested influence aimed at the widget that
    // its tag names.
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        influence->children.push_back(read(*child, path));
    return influence;
}

void Influence::apply(GuiRoot& root)
{
    Widget* widget = root.getRootWidget().findWidget(target, false);
    // An unknown target is skipped, and its nested influences are then never applied.
    if (!widget)
        return;
    // Visibility is touched only when it differs, so an unchanged widget is not marked changed.
    if (visible && *visible != widget->isVisible())
    {
        widget->setVisible(*visible);
        widget->setChanged();
    }
    if (textColor)
        if (Label* label = dynamic_cast<Label*>(widget))
            label->setColor(*textColor);
    // Only the picture and animation steps need a renderable widget; a target without those
    // changes may be any widget.
    if (!texture && !removeTexture && !animationSet && !resetAnimation)
        return;
    RenderableWidget* renderable = dynamic_cast<RenderableWidget*>(widget);
    if (!renderable)
        return;
    SceneObject2d& object = renderable->getObject();
    // A texture wins over removeTexture when both are set.
    if (texture)
    {
        if (boost::intrusive_ptr<TextureInst> picture = createTextureInst(texture))
            object.setPicture(picture);
        else
            object.clearPicture();
    }
    else if (removeTexture)
        object.clearPicture();
    if (animationSet || resetAnimation)
    {
        onFinish.root = &root;
        AnimationSetSlotList& slots = object.getAnimationSetSlots();
        // resetAnimation skips the search, so the set goes through playAnimationSet with the reset
        // flag.
        AnimationSetSlot* running = resetAnimation || !animationSet ? nullptr : findAnimationSetSlot(slots, animationSet.get());
        if (running)
        {
            // Playing a set the widget already holds restarts its slot from the beginning, with this
            // influence listening, instead of adding an instance beside it that never starts.
            running->instance = animationSet->createInstance(&onFinish, false);
            running->active = true;
            startAnimationSetSlot(slots, animationSet.get(), true);
        }
        else
            RenderableWidget::playAnimationSet(*renderable, animationSet.get(), resetAnimation, &onFinish);
    }
}
}
