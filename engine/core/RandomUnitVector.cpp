#include "engine/core/RandomUnitVector.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>

Math::Vector3 randomUnitVector()
{
    // A uniform height and a uniform azimuth give a uniform point on the sphere.
    const float z = 2.0f * static_cast<float>(Random::rand()) / static_cast<float>(Random::RandMax) - 1.0f;
    const float azimuth = static_cast<float>(Random::rand()) / static_cast<float>(Random::RandMax) * 6.2831855f;
    const float polar = std::acos(std::clamp(z, -1.0f, 1.0f));
    return Math::Vector3(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
}
