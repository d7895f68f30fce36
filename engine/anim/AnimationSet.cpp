/*
 * Makes the animation set an animation in its own right: its cursor holds only an absolute set
 * time, and seeking writes that time without touching the tracks. Tracks are appended through
 * addAnimation, which recomputes the total length and bumps the version. Instances compare that
 * version to decide when to rebuild their per-track instances. assign refills the set in place, so
 * everyone holding it sees the new content.
 */
#include "engine/anim/AnimationSet.h"

#include "engine/anim/AnimationApplier.h"
#include "engine/anim/AnimationCursor.h"
#include "engine/anim/AnimationSetInst.h"

#include <algorithm>

AnimationSet<SceneNode>::AnimationSet(const std::string& name) : name(name)
{
}

AnimationSet<SceneNode>::~AnimationSet() = default;

Animation& AnimationSet<SceneNode>::assign(const Animation& other)
{
    // Any other kind of animation is ignored and leaves the set unchanged.
    if (const AnimationSet* source = dynamic_cast<const AnimationSet*>(&other))
    {
        // Assigning a set to itself changes nothing, not even the version.
        if (source == this)
            return *this;
        name = source->name;
        tracks = source->tracks;
        looped = source->looped;
        totalLength = source->totalLength;
        // A new version, never one an instance has seen: instances must drop the track instances
        // of the old tracks even when the new set has as many tracks.
        version = std::max(version, source->version) + 1;
    }
    return *this;
}

void AnimationSet<SceneNode>::seek(AnimationCursor& cursor, double time) const
{
    // The cursor must be the AnimationCursorTime made by newCursor. The time is stored as given,
    // with no clamp to the length.
    static_cast<AnimationCursorTime&>(cursor).absoluteTime = time;
}

std::unique_ptr<AnimationCursor> AnimationSet<SceneNode>::newCursor() const
{
    return std::make_unique<AnimationCursorTime>();
}

boost::intrusive_ptr<AnimationInst> AnimationSet<SceneNode>::createInstance()
{
    return new AnimationSetInst<SceneNode>(this);
}

boost::intrusive_ptr<AnimationSetInst<SceneNode>> AnimationSet<SceneNode>::createInstance(
    AnimationSetCallback<SceneNode>* listener, bool holdsReference)
{
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> inst(new AnimationSetInst<SceneNode>(this));
    if (listener)
        inst->listeners.connect(listener, holdsReference);
    return inst;
}

bool AnimationSet<SceneNode>::addAnimation(double start, unsigned int priority, float weight, bool trackLooped,
    AnimationApplier<SceneNode>* applier, const boost::intrusive_ptr<Animation>& animation)
{
    // Adding nothing also leaves the version and the length as they were.
    if (!applier || !animation || !applier->accepts(*animation))
        return false;
    tracks.push_back(Track{start, priority, weight, trackLooped, applier, animation});
    // The length is the latest track end. A track at start 1.0 with length 2.0 and another at 0.0
    // with length 2.5 give 3.0.
    totalLength = 0.0;
    for (const Track& track : tracks)
        totalLength = std::max(totalLength, track.start + track.animation->length());
    ++version;
    return true;
}
