#pragma once

#include "engine/anim/AnimationSeparated.h"
#include "platform/math/Quaternion.h"

// A rotation from three angle tracks in radians about X, Y and Z, combined as Rz * Ry * Rx.
class AnimationEulerSeparated : public AnimationSeparated<Math::Quaternion>
{
public:
    AnimationEulerSeparated(const Track& x, const Track& y, const Track& z);
    Math::Quaternion sample(const AnimationCursor& cursor) const override;
};
