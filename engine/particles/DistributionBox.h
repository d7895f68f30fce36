#pragma once

#include "engine/particles/Distribution.h"
#include "platform/math/Vector3.h"

// A point in the axis-aligned box between two corners: three draws, giving z, then y, then x.
class DistributionBox : public Distribution<Math::Vector3>
{
public:
    DistributionBox(const Math::Vector3& from_, const Math::Vector3& to_) : from(from_), to(to_) {}

    Math::Vector3 sample() override;

    const Math::Vector3 from;
    const Math::Vector3 to;
};
