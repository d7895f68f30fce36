#pragma once

#include "platform/math/Vector3.h"

namespace Math
{
struct Matrix44;

// Rotation quaternion stored vector part first (x, y, z, then w). Products are Hamilton products;
// a ⊗ b applies b first, then a, so a parent's rotation stands on the left of its child's.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    // (sin(angle/2) * axis, cos(angle/2)) with the axis taken as given: callers that may hold a
    // non-unit axis and want a pure rotation normalise it first.
    static Quaternion fromAxisAngle(const Vector3& axis, float radians);

    // Rotation of the upper 3 x 3 block of a row-vector matrix (rows = rotated axes), by the trace
    // method; scale or shear in the block give an unnormalised result.
    static Quaternion fromMatrix(const Matrix44& m);

    constexpr Vector3 vector() const { return {x, y, z}; }
    constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }

    // Vector part of q ⊗ (v, 0) ⊗ conjugate(q); for a unit quaternion this is v rotated by q.
    Vector3 rotate(const Vector3& v) const;

    // Row-vector rotation matrix: row 0 is the rotated x axis, row 1 y, row 2 z; the fourth row and
    // column are those of the identity.
    Matrix44 toMatrix() const;
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Quaternion operator+(const Quaternion& a, const Quaternion& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Quaternion operator*(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
constexpr Quaternion operator*(float s, const Quaternion& q) { return q * s; }

// Exact comparison: change detection in the engine compares components bit for bit.
constexpr bool operator==(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

constexpr float dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
float length(const Quaternion& q);

// A zero quaternion is returned unchanged rather than turned into NaNs.
Quaternion normalize(const Quaternion& q);

// Spherical interpolation from a (f = 0) to b (f = 1) along the shorter arc. Nearly parallel inputs
// (sin of the angle below 0.0001) fall back to the normalised linear blend, which avoids dividing by
// a vanishing sine.
Quaternion slerp(const Quaternion& a, const Quaternion& b, float f);
}
