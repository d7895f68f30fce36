#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// How values of each animated type are blended. Every step is single precision. Pictures have
// their own traits beside their value type.
template <class T>
struct AnimationValueTraits;

template <>
struct AnimationValueTraits<float>
{
    // What a mixer keeps of a value for the one frame it mixes.
    typedef float Mixed;
    static Mixed toMixed(float value) { return value; }
    // The value at fraction f between a (f = 0) and b (f = 1).
    static float between(float a, float b, float f) { return (1.0f - f) * a + f * b; }
};

template <>
struct AnimationValueTraits<Math::Vector3>
{
    typedef Math::Vector3 Mixed;
    static Mixed toMixed(const Math::Vector3& value) { return value; }
    static Math::Vector3 between(const Math::Vector3& a, const Math::Vector3& b, float f)
    {
        return {(1.0f - f) * a.x + f * b.x, (1.0f - f) * a.y + f * b.y, (1.0f - f) * a.z + f * b.z};
    }
};

template <>
struct AnimationValueTraits<Math::Quaternion>
{
    typedef Math::Quaternion Mixed;
    static Mixed toMixed(const Math::Quaternion& value) { return value; }
    static Math::Quaternion between(const Math::Quaternion& a, const Math::Quaternion& b, float f)
    {
        return Math::slerp(a, b, f);
    }
};
