/*
 * Builds a rotation quaternion by sampling three angle tracks at one cursor and passing the X, Y
 * and Z angles to the Collada Euler conversion.
 */
#include "engine/anim/AnimationEulerSeparated.h"

#include "engine/scene/ColladaImport.h"

AnimationEulerSeparated::AnimationEulerSeparated(const Track& x, const Track& y, const Track& z)
    : AnimationSeparated<Math::Quaternion>(x, y, z)
{
}

Math::Quaternion AnimationEulerSeparated::sample(const AnimationCursor& cursor) const
{
    float angles[3];
    sampleTracks(cursor, angles);
    return Collada::Import::quaternionFromEuler(angles[0], angles[1], angles[2]);
}
