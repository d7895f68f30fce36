/*
 * Converts between rotation quaternions, axis-angle pairs and row-vector matrices, rotates
 * vectors, and interpolates between rotations. toMatrix and fromMatrix use the same row layout as
 * Matrix44, so for unit quaternions they are inverses of each other, up to sign. slerp relies on
 * normalize for its nearly-parallel fallback.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Matrix44.h"

#include <algorithm>
#include <cmath>

namespace Math
{
Quaternion Quaternion::fromAxisAngle(const Vector3& axis, float radians)
{
    // Uses the half angle: a 90-degree turn about z gives (0, 0, sin 45, cos 45), about (0, 0,
    // 0.707, 0.707).
    const float s = std::sin(radians * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

Quaternion Quaternion::fromMatrix(const Matrix44& matrix)
{
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // Divide by the largest of the four candidates so the square root never sees a tiny value.
    if (trace > 0.0f)
    {
        // For a unit quaternion the trace is 4w^2 - 1, so s is 4|w|. The identity has trace 3,
        // which gives s 4 and w 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        return {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
    }
    // Otherwise the largest diagonal entry marks which of x, y, z is largest in magnitude, and
    // that one is found first.
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2])
    {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f; // 4x
        return {0.25f * s, (m[0][1] + m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] - m[2][1]) / s};
    }
    if (m[1][1] > m[2][2])
    {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f; // 4y
        return {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
    }
    const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f; // 4z
    return {(m[2][0] + m[0][2]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
}

Vector3 Quaternion::rotate(const Vector3& v) const
{
    // The conjugate is the inverse only for unit quaternions.
    return (*this * Quaternion(v.x, v.y, v.z, 0.0f) * conjugate()).vector();
}

Matrix44 Quaternion::toMatrix() const
{
    Matrix44 r = Matrix44::identity();
    r.m[0][0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    r.m[0][1] = 2.0f * x * y + 2.0f * z * w;
    r.m[0][2] = 2.0f * x * z - 2.0f * y * w;
    r.m[1][0] = 2.0f * x * y - 2.0f * z * w;
    r.m[1][1] = 1.0f - 2.0f * z * z - 2.0f * x * x;
    r.m[1][2] = 2.0f * y * z + 2.0f * x * w;
    r.m[2][0] = 2.0f * x * z + 2.0f * y * w;
    r.m[2][1] = 2.0f * y * z - 2.0f * x * w;
    r.m[2][2] = 1.0f - 2.0f * x * x - 2.0f * y * y;
    return r;
}

float length(const Quaternion& q)
{
    return std::sqrt(dot(q, q));
}

Quaternion normalize(const Quaternion& q)
{
    const float len = length(q);
    // A zero length returns the input as it is.
    return len > 0.0f ? q * (1.0f / len) : q;
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float f)
{
    Quaternion to = b;
    float d = dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative takes the
    // shorter arc.
    if (d < 0.0f)
    {
        to = to * -1.0f;
        d = -d;
    }
    // Clamped because rounding can push the dot product of unit quaternions just past 1, where
    // acos gives NaN.
    const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    if (sinTheta < 0.0001f)
        return normalize(a * (1.0f - f) + to * f);
    const Quaternion blend = a * std::sin((1.0f - f) * theta) + to * std::sin(f * theta);
    // (sin((1 - f)θ) a + sin(fθ) to) / sin θ gives a at f 0 and to at f 1.
    return {blend.x / sinTheta, blend.y / sinTheta, blend.z / sinTheta, blend.w / sinTheta};
}
}
