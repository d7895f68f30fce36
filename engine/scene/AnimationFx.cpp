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
    start(set ? set : animationSetMan->getDefaultResource(), listener);
}

AnimationFx::~AnimationFx() = default;

void AnimationFx::start(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, AnimationFxCallback* listener)
{
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> made(new AnimationSetInst<SceneNode>(set));
    made->listeners.connect(this);
    instance = made.get();
    if (listener)
        listeners.connect(listener);
    addAnimationSetInst(node->getAnimationSetSlots(), made, 1.0f);
    if (AnimationSetSlot* slot = findAnimationSetSlot(node->getAnimationSetSlots(), set.get()))
    {
        slot->active = true;
        slot->instance->playing = true;
        slot->instance->forward = true;
    }
}

void AnimationFx::finished(AnimationSetInst<SceneNode>* finishedInstance)
{
    if (removeSlot && findAnimationSetSlot(node->getAnimationSetSlots(), &finishedInstance->getSet()))
        removeAnimationSetSlot(node->getAnimationSetSlots(), &finishedInstance->getSet());
    listeners.call(&AnimationFxCallback::finished, this);
    delete this;
}

void AnimationFx::destroyedWhilePlaying(AnimationSetInst<SceneNode>*)
{
    listeners.call(&AnimationFxCallback::finished, this);
    delete this;
}
