/*
 * Builds simple key tracks in code and appends them to a set. Each helper makes a linearly
 * interpolated key track with keys at time 0 and at the duration, then adds it with the applier
 * for position, rotation or alpha. Fade in and fade out share one builder and differ only in the
 * final alpha.
 */
#include "engine/anim/AnimationSetBuilders.h"

#include "engine/anim/AnimationKeys.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"

namespace
{
// Returns a fresh key track set to linear interpolation, holding no keys until they are appended.
template <class T>
boost::intrusive_ptr<AnimationKeys<T>> linearTrack()
{
    boost::intrusive_ptr<AnimationKeys<T>> track(new AnimationKeys<T>);
    track->setLinearInterpolation();
    return track;
}
}

void addLinearPositionTrack(AnimationSet<SceneNode>& set, const Math::Vector3& from, const Math::Vector3& to, double duration)
{
    auto track = linearTrack<Math::Vector3>();
    track->appendKey(from, 0.0);
    track->appendKey(to, duration);
    set.addAnimation(0.0, 0, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), track);
}

void addLinearRotationTrack(AnimationSet<SceneNode>& set, const Math::Quaternion& from, const Math::Quaternion& to,
    double duration)
{
    auto track = linearTrack<Math::Quaternion>();
    track->appendKey(from, 0.0);
    track->appendKey(to, duration);
    set.addAnimation(0.0, 0, 1.0f, false, &SceneNodeRotationAnimationApplier::instance(), track);
}

namespace
{
void addFadeTrack(AnimationSet<SceneNode>& set, double duration, bool objectAlpha, float from, float to, double delay)
{
    auto track = linearTrack<float>();
    track->appendKey(from, 0.0);
    // The extra key holds the start value until the delay. With from 0.2, delay 0.5 and duration
    // 2, the keys are 0.2 at 0, 0.2 at 0.5 and the target at 2. The duration is therefore the
    // track's end time, with the delay counted inside it.
    if (delay > 0.0)
        track->appendKey(from, delay);
    track->appendKey(to, duration);
    // The 2D object's own alpha applier is the default; without objectAlpha the recursive node
    // alpha applier is used.
    AnimationApplier<SceneNode>* applier = &SceneObject2dAlphaApplier::instance();
    if (!objectAlpha)
        applier = &SceneNodeRecursiveAlphaApplier::instance();
    set.addAnimation(0.0, 0, 1.0f, false, applier, track);
}
}

void addFadeInTrack(AnimationSet<SceneNode>& set, double duration, bool objectAlpha, float from, double delay)
{
    addFadeTrack(set, duration, objectAlpha, from, 1.0f, delay);
}

void addFadeOutTrack(AnimationSet<SceneNode>& set, double duration, bool objectAlpha, float from, double delay)
{
    addFadeTrack(set, duration, objectAlpha, from, 0.0f, delay);
}
