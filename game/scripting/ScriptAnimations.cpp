/*
 * Implements the Lua-callable animation functions. Each one reads an object from argument 1 plus
 * its further arguments, and returns `noResult` as soon as one is missing. The set functions
 * branch on `findShownObject`. With a node, they work on that node's animation set slots, using
 * the set the manager gives for the path. Without one, they work on the object's
 * attached-animation records matched by set name. The tree and particle functions go through
 * `shownNode` and do nothing for an object that is off screen.
 */
#include "game/scripting/ScriptAnimations.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Object.h"
#include "game/screens/location/AnimationHook.h"
#include "game/scripting/ScriptArguments.h"
#include "game/scripting/ScriptTargets.h"
#include "game/scripting/ShownObject.h"

namespace
{
// The set name that the three tree functions drive.
const char* const environmentAnimation = "environment";

// The object and the resolved set path of arguments 1 and 2.
struct AnimationTarget
{
    Gamecore::Object* object = nullptr;
    std::string path;
    // `node` is null when the object is not on screen, which is what selects the record branch in
    // the set functions.
    ShownObject shown;
};

// Gives none when the object or the path argument is missing. The shown object is looked up only
// once both are present.
boost::optional<AnimationTarget> animationArguments(lua_State* lua)
{
    AnimationTarget target;
    target.object = objectArgument(lua, 1);
    const boost::optional<std::string> path = scriptPathArgument(lua, 2);
    if (!target.object || !path)
        return boost::none;
    target.path = *path;
    target.shown = findShownObject(*target.object);
    return target;
}

// The set a shown object plays for the path: the loaded one, else the manager's empty default.
boost::intrusive_ptr<AnimationSet<SceneNode>> setForPath(const std::string& path)
{
    // With no manager there is no set, and the on-screen branches do nothing.
    if (!animationSetMan)
        return nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(path);
    return set ? set : animationSetMan->getDefaultResource();
}

Gamecore::Object::AttachedAnimation* findRecord(Gamecore::Object& object, const std::string& path)
{
    // The record is matched by the `Name` built from the path; null when the object has none.
    return object.findAttachedAnimation(Name<AnimationSetTag>(path));
}

// The scene node of an object on screen, for the functions that act on the scene alone.
SceneObject2d* shownNode(lua_State* lua)
{
    Gamecore::Object* object = objectArgument(lua, 1);
    // Null both for a missing object and for one that is not on screen.
    return object ? findShownObject(*object).node : nullptr;
}
}

int scriptPlayAnimation(lua_State* lua)
{
    const boost::optional<AnimationTarget> target = animationArguments(lua);
    if (!target)
        return noResult();
    if (target->shown.node)
    {
        const boost::intrusive_ptr<AnimationSet<SceneNode>> set = setForPath(target->path);
        if (!set)
            return noResult();
        AnimationSetSlotList& slots = target->shown.node->getAnimationSetSlots();
        // An instance is added only when the node has no slot for this set yet, so repeated calls
        // reuse one instance and one hook on the object.
        if (!findAnimationSetSlot(slots, set.get()))
            addAnimationSetInst(slots, set->createInstance(new FsmStates::AnimationHook(target->object), true), 1.0f);
        startAnimationSetSlot(slots, set.get(), true);
    }
    else
    {
        // An existing record only has its flag set and keeps its time, so playing again resumes
        // where it stood. A new record starts not looped, playing, at 0 seconds.
        if (Gamecore::Object::AttachedAnimation* record = findRecord(*target->object, target->path))
            record->playing = true;
        else
            target->object->addAttachedAnimation(Name<AnimationSetTag>(target->path), false, true, 0.0);
    }
    return noResult();
}

int scriptStopAnimation(lua_State* lua)
{
    const boost::optional<AnimationTarget> target = animationArguments(lua);
    if (!target)
        return noResult();
    if (target->shown.node)
    {
        const boost::intrusive_ptr<AnimationSet<SceneNode>> set = setForPath(target->path);
        // A missing set or a node without a slot for it leaves everything as it is.
        if (AnimationSetSlot* slot = set ? findAnimationSetSlot(target->shown.node->getAnimationSetSlots(), set.get()) : nullptr)
            slot->instance->playing = false;
    }
    else if (Gamecore::Object::AttachedAnimation* record = findRecord(*target->object, target->path))
        record->playing = false;
    return noResult();
}

int scriptRewindAnimation(lua_State* lua)
{
    const boost::optional<AnimationTarget> target = animationArguments(lua);
    // The seconds are read before the target is checked, and both are needed.
    const boost::optional<double> seconds = numberArgument(lua, 3);
    if (!target || !seconds)
        return noResult();
    if (target->shown.node)
    {
        if (const boost::intrusive_ptr<AnimationSet<SceneNode>> set = setForPath(target->path))
            rewindAnimationInst(target->shown.node->getAnimationSetSlots(), set.get(), *seconds);
    }
    else if (Gamecore::Object::AttachedAnimation* record = findRecord(*target->object, target->path))
        record->time = *seconds;
    return noResult();
}

int scriptRemoveAnimation(lua_State* lua)
{
    const boost::optional<AnimationTarget> target = animationArguments(lua);
    if (!target)
        return noResult();
    if (target->shown.node)
    {
        if (const boost::intrusive_ptr<AnimationSet<SceneNode>> set = setForPath(target->path))
            removeAnimationSetSlot(target->shown.node->getAnimationSetSlots(), set.get());
        // For a shown object the records are not touched.
        return noResult();
    }
    // Records are compared by the `Name` index. Only the first match is removed, and the loop
    // stops because the removal changes the vector.
    const Name<AnimationSetTag> name(target->path);
    std::vector<Gamecore::Object::AttachedAnimation>& records = target->object->attachedAnimations;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].name.index == name.index)
        {
            target->object->removeAttachedAnimation(i);
            break;
        }
    return noResult();
}

int scriptPlayTreeAnimation(lua_State* lua)
{
    SceneObject2d* node = shownNode(lua);
    const boost::optional<bool> looped = booleanArgument(lua, 2);
    const boost::optional<bool> forward = booleanArgument(lua, 3);
    // All three arguments are needed; nothing starts if any is missing.
    if (node && looped && forward)
        node->startAnimationSet(environmentAnimation, *looped, *forward);
    return noResult();
}

int scriptStopTreeAnimation(lua_State* lua)
{
    if (SceneObject2d* node = shownNode(lua))
        node->stopAnimationSet(environmentAnimation);
    return noResult();
}

int scriptRewindTreeAnimation(lua_State* lua)
{
    SceneObject2d* node = shownNode(lua);
    const boost::optional<double> seconds = numberArgument(lua, 2);
    if (node && seconds)
        node->setAnimationSetTime(environmentAnimation, *seconds);
    return noResult();
}

int scriptSetParticleEmittersEnabled(lua_State* lua)
{
    SceneObject2d* node = shownNode(lua);
    const boost::optional<bool> value = booleanArgument(lua, 2);
    if (node && value)
        enableParticleEmitters(node, *value);
    return noResult();
}

int scriptRequestParticlesPresim(lua_State* lua)
{
    SceneObject2d* node = shownNode(lua);
    const boost::optional<double> value = numberArgument(lua, 2);
    if (!node || !value)
        return noResult();
    // Any nonzero number gives one second: 0.5 and -2 both give 1.0, while 0 gives 0.0.
    const double seconds = *value != 0.0 ? 1.0 : 0.0;
    // Only components on the node itself are scanned, and the cast skips any that are not particle
    // meshes.
    for (SceneNodeComponent* component : node->getComponents())
        if (auto* particles = dynamic_cast<ParticleMesh::Component*>(component))
            particles->requestPresim(seconds);
    return noResult();
}
