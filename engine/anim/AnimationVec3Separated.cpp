/*
 * Builds a vector from three per-component tracks, which the base class samples together at one
 * cursor position.
 */
#include "engine/anim/AnimationVec3Separated.h"

AnimationVec3Separated::AnimationVec3Separated(const Track& x, const Track& y, const Track& z)
    : AnimationSeparated<Math::Vector3>(x, y, z)
{
}

Math::Vector3 AnimationVec3Separated::sample(const AnimationCursor& cursor) const
{
    float values[3];
    sampleTracks(cursor, values);
    return {values[0], values[1], values[2]};
}
