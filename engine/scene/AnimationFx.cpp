/*
 * Plays an animation set once on a scene node, then deletes itself. start makes an instance of the
 * set with the effect as its listener and adds it to the node's slots, so the slot keeps the
 * instance. It then switches that slot on and plays the instance forward. When the instance
 * finishes, the effect frees that slot while removeSlot is set, tells its own listeners and
 * deletes itself. If the instance goes away while still playing, it does the same but leaves every
 * slot alone.
 */
#include "engine/scene/AnimationFx.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/SceneNode.h"

AnimationFx::AnimationFx(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, SceneNode* node,
    AnimationFxCallback* listener)
    : node(node)
{
    start(set, listener);
}

AnimationFx::AnimationFx(SceneNode* node, AnimationFxCallback* listener) : node(node)
{
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get("minigames/voodoo_circle/doll");
    // A set the manager cannot find falls back to its default resource.
    start(set ? set : animationSetMan->getDefaultResource(), listener);
}

AnimationFx::~AnimationFx() = default;

namespace
{
// The node may hold other slots of the same set (a layout's own, another effect's): the effect works only
// on the slot that holds its own instance.
AnimationSetSlot* slotHolding(AnimationSetSlotList& slots, const AnimationSetInst<SceneNode>* instance)
{
    for (AnimationSetSlot& slot : slots)
        if (slot.used && slot.instance.get() == instance)
            return &slot;
    return nullptr;
}
}

void AnimationFx::start(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, AnimationFxCallback* listener)
{
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> made(new AnimationSetInst<SceneNode>(set));
    made->listeners.connect(this);
    instance = made.get();
    if (listener)
        listeners.connect(listener);
    // The slot just added is taken as the last one in the node's slot list.
    addAnimationSetInst(node->getAnimationSetSlots(), made, 1.0f);
    AnimationSetSlot& slot = node->getAnimationSetSlots().back();
    slot.active = true;
    made->playing = true;
    made->forward = true;
}

void AnimationFx::finished(AnimationSetInst<SceneNode>* finishedInstance)
{
    if (removeSlot)
    {
        if (AnimationSetSlot* slot = slotHolding(node->getAnimationSetSlots(), finishedInstance))
        {
            slot->used = false;
            slot->instance.reset();
        }
    }
    // Listeners hear of the end before the effect deletes itself, and nothing of it may be used
    // after that.
    listeners.call(&AnimationFxCallback::finished, this);
    delete this;
}

void AnimationFx::destroyedWhilePlaying(AnimationSetInst<SceneNode>*)
{
    listeners.call(&AnimationFxCallback::finished, this);
    delete this;
}
