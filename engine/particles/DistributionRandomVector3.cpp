/*
 * Scales a random unit direction by a length sample, drawing the direction first.
 */
#include "engine/particles/DistributionRandomVector3.h"

#include "engine/core/RandomUnitVector.h"

Math::Vector3 DistributionRandomVector3::sample()
{
    const Math::Vector3 direction = randomUnitVector();
    return direction * length->sample();
}
