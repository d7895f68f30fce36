#include "game/screens/location/AnimationHook.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "game/data/Object.h"

FsmStates::AnimationHook::AnimationHook(Gamecore::Object* object) : object(object)
{
}

FsmStates::AnimationHook::~AnimationHook() = default;

void FsmStates::AnimationHook::finished(AnimationSetInst<SceneNode>* instance)
{
    // A copy: the script may change the object's animations, and with them this instance.
    const boost::intrusive_ptr<Gamecore::Object> target = object;
    target->onAnimationFinished(instance->getSet().getName().str());
}
