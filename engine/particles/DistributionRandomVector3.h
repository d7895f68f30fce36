#pragma once

#include "engine/particles/Distribution.h"
#include "platform/math/Vector3.h"

// A random direction (two draws) scaled by a sample of the length distribution (drawn after it).
class DistributionRandomVector3 : public Distribution<Math::Vector3>
{
public:
    explicit DistributionRandomVector3(DistributionPtr<float> length_) : length(std::move(length_)) {}

    Math::Vector3 sample() override;

    const DistributionPtr<float> length;
};
