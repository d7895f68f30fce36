#include "engine/anim/AnimationSetBuilders.h"

#include "engine/anim/AnimationKeys.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"

namespace
{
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
