#pragma once

#include "engine/anim/AnimationSet.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Tracks built in code. Each adds one track at start 0, priority 0, weight 1, not looped.

// Position moving linearly from one point to another over the duration.
void addLinearPositionTrack(AnimationSet<SceneNode>& set, const Math::Vector3& from, const Math::Vector3& to, double duration);
// Rotation turning from one orientation to another over the duration.
void addLinearRotationTrack(AnimationSet<SceneNode>& set, const Math::Quaternion& from, const Math::Quaternion& to,
    double duration);
// Alpha held at `from` for the delay, then rising to 1 over the duration: the 2D object's own alpha
// with objectAlpha, else the alpha of every renderable of the subtree.
void addFadeInTrack(AnimationSet<SceneNode>& set, double duration, bool objectAlpha, float from, double delay);
// The same keys, falling to 0 at the end.
void addFadeOutTrack(AnimationSet<SceneNode>& set, double duration, bool objectAlpha, float from, double delay);
