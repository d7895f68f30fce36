/*
 * Implements the range draw: one unit parameter u from the platform generator, then a linear mix
 * of the two ends, clamped into the target type for integer ranges.
 */
#include "engine/particles/DistributionRandomRange.h"

#include "engine/core/ClampedCast.h"
#include "platform/Random.h"

#include <type_traits>

float randomUnitInterval()
{
    // Dividing in double before narrowing maps a draw of 32767 to exactly 1 and a draw of 0 to
    // exactly 0.
    return static_cast<float>(Random::rand() / 32767.0);
}

template <class T>
T DistributionRandomRange<T>::sample()
{
    const float u = randomUnitInterval();
    // (1 - u) stays in single precision; a double range widens it only for the products.
    const auto mixed = (1.0f - u) * from + u * to;
    if constexpr (std::is_integral<T>::value)
        return clampedCast<T>(mixed);
    else
        return static_cast<T>(mixed);
}

template <>
Math::Vector3 DistributionRandomRange<Math::Vector3>::sample()
{
    const float u = randomUnitInterval();
    const float v = 1.0f - u;
    return {v * from.x + u * to.x, v * from.y + u * to.y, v * from.z + u * to.z};
}

template class DistributionRandomRange<float>;
template class DistributionRandomRange<double>;
template class DistributionRandomRange<unsigned int>;
template class DistributionRandomRange<Math::Vector3>;
