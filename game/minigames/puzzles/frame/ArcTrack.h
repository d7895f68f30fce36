#pragma once

#include "engine/anim/AnimationSet.h"
#include "platform/math/Vector3.h"

#include <utility>
#include <vector>

class SceneNode;

namespace FsmStates
{
// The keys that bend a straight move of `seconds` sideways into an arc of `segments` straight pieces:
// (time, offset) with the zero vector at 0, `offset` times sin(j pi / segments) at j seconds / segments
// for j = 1 .. segments - 1, and the zero vector at the end. Below 2 segments only the two zero keys:
// the move stays straight.
std::vector<std::pair<double, Math::Vector3>> arcOffsetKeys(const Math::Vector3& offset, unsigned segments,
                                                            double seconds);

// Adds those keys to the set as a position track, interpolated linearly, at start 0 with the priority
// given and weight 1, not looped: laid over the move's own linear track, it carries the node along the
// arc.
void addArcOffsetTrack(AnimationSet<SceneNode>& set, const Math::Vector3& offset, unsigned segments, double seconds,
                       unsigned priority = 1);
}
