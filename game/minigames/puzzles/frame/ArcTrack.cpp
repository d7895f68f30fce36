/*
 * Turns a straight move into an arc: it builds sine-weighted offset keys and adds them to an
 * animation set as a linear position track.
 */
#include "game/minigames/puzzles/frame/ArcTrack.h"

#include "engine/anim/AnimationKeys.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"

#include <boost/math/constants/constants.hpp>

#include <cmath>

std::vector<std::pair<double, Math::Vector3>> FsmStates::arcOffsetKeys(const Math::Vector3& offset, unsigned segments,
                                                                       double seconds)
{
    const Math::Vector3 zero(0.0f, 0.0f, 0.0f);
    std::vector<std::pair<double, Math::Vector3>> keys{{0.0, zero}};
    const double pi = boost::math::constants::pi<double>();
    // With 0 or 1 segments the loop never runs. Example: 2 segments over 1 second add one key at
    // 0.5 holding the full offset, since sin(pi/2) is 1.
    for (unsigned j = 1; segments >= 2 && j < segments; ++j)
    {
        const float bend = static_cast<float>(std::sin(j * pi / segments));
        keys.emplace_back(j * seconds / segments, offset * bend);
    }
    keys.emplace_back(seconds, zero);
    return keys;
}

void FsmStates::addArcOffsetTrack(AnimationSet<SceneNode>& set, const Math::Vector3& offset, unsigned segments,
                                  double seconds, unsigned priority)
{
    boost::intrusive_ptr<AnimationKeys<Math::Vector3>> track(new AnimationKeys<Math::Vector3>);
    track->setLinearInterpolation();
    // Each key is appended with the time from the key before it.
    double previous = 0.0;
    for (const std::pair<double, Math::Vector3>& key : arcOffsetKeys(offset, segments, seconds))
    {
        // Absolute times become durations: 0, 0.5, 1 are appended as 0, 0.5, 0.5.
        track->appendKey(key.second, key.first - previous);
        previous = key.first;
    }
    set.addAnimation(0.0, priority, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), track);
}
