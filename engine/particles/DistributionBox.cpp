/*
 * Samples a point in a box by drawing one interpolation parameter per axis, in z, y, x order, and
 * mixing the two corners with it.
 */
#include "engine/particles/DistributionBox.h"

#include "engine/particles/DistributionRandomRange.h"

namespace
{
float between(float from, float to)
{
    const float u = randomUnitInterval();
    return (1.0f - u) * from + u * to;
}
}

Math::Vector3 DistributionBox::sample()
{
    const float z = between(from.z, to.z);
    const float y = between(from.y, to.y);
    const float x = between(from.x, to.x);
    return {x, y, z};
}
