#pragma once

#include "engine/anim/AnimationSeparated.h"
#include "platform/math/Vector3.h"

// A vector from one track per component.
class AnimationVec3Separated : public AnimationSeparated<Math::Vector3>
{
public:
    AnimationVec3Separated(const Track& x, const Track& y, const Track& z);
    Math::Vector3 sample(const AnimationCursor& cursor) const override;
};
