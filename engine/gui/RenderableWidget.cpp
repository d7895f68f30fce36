/*
 * Gives a widget a SceneObject2d as its scene node and keeps the two sizes in step each frame.
 * Automatic dimensions take the object's size, and fixed ones are pushed to the object. Content
 * size comes from the plain frame of the object's current picture. The static helpers play
 * animation sets or swap resources on that object.
 */
#include "engine/gui/RenderableWidget.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/RenderableResource.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"

namespace Gui
{
namespace
{
std::string nameText(const Widget::OptionalName& name)
{
    return name ? name->str() : std::string();
}

const TextureFramePlain* pictureFrame(const SceneObject2d& object)
{
    TextureInst* picture = object.getPicture();
    TextureFrame* frame = picture ? picture->getCurrentFrame() : nullptr;
    // This is null when there is no picture, no current frame, or a frame that is not plain. The
    // content sizes then read as 0.
    return frame ? frame->asPlain() : nullptr;
}
} // namespace

RenderableWidget::RenderableWidget(GuiRoot& root, const OptionalName& name)
    : Widget(root, name, SceneObject2d::create(&root.getScene(), Name<SceneNode>(nameText(name))))
{
}

SceneObject2d& RenderableWidget::getObject() const
{
    return static_cast<SceneObject2d&>(*getNode());
}

void RenderableWidget::update(double, bool changed)
{
    SceneObject2d& object = getObject();
    if (isAutoWidth())
    {
        // In automatic mode the widget takes the object's size, cut to whole units. For example,
        // an object 64.7 wide gives a width of 64. setChanged makes the next frame's update see
        // the change.
        const unsigned int objectWidth = static_cast<unsigned int>(object.getWidth());
        if (objectWidth != getWidth())
        {
            setAutoWidthValue(objectWidth);
            setChanged();
        }
    }
    else if (changed)
        object.setWidth(static_cast<float>(getWidth()));

    if (isAutoHeight())
    {
        const unsigned int objectHeight = static_cast<unsigned int>(object.getHeight());
        if (objectHeight != getHeight())
        {
            setAutoHeightValue(objectHeight);
            setChanged();
        }
    }
    else if (changed)
        object.setHeight(static_cast<float>(getHeight()));
}

bool RenderableWidget::hitTest(int x, int y)
{
    return getObject().hitTest(static_cast<float>(x), static_cast<float>(y));
}

int RenderableWidget::getContentWidth()
{
    const TextureFramePlain* frame = pictureFrame(getObject());
    return frame ? static_cast<int>(frame->getWidth()) : 0;
}

int RenderableWidget::getContentHeight()
{
    const TextureFramePlain* frame = pictureFrame(getObject());
    return frame ? static_cast<int>(frame->getHeight()) : 0;
}

void RenderableWidget::playAnimationSet(RenderableWidget& widget, AnimationSet<SceneNode>* set, bool reset,
    AnimationSetCallback<SceneNode>* callback)
{
    AnimationSetSlotList& slots = widget.getObject().getAnimationSetSlots();
    // The slots are cleared even when set is null, so calling with a null set and reset simply
    // stops every set.
    if (reset)
        slots.clear();
    if (!set)
        return;
    addAnimationSetInst(slots, set->createInstance(callback, false), 1.0f);
    startAnimationSetSlot(slots, set, true);
}

void RenderableWidget::switchResource(RenderableWidget& widget, const RenderableResource* oldResource,
    const RenderableResource* newResource)
{
    if (oldResource)
    {
        // Only the old set's slot is removed, so other sets keep playing. A texture is taken off
        // by clearing the picture.
        if (oldResource->getKind() == RenderableResource::AnimationSetKind)
            removeAnimationSetSlot(widget.getObject().getAnimationSetSlots(), oldResource->getAnimationSet().get());
        else
            widget.getObject().clearPicture();
    }
    if (newResource)
        newResource->applyTo(widget);
}
}
