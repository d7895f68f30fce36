#pragma once

#include <cmath>

namespace Math
{
// Three-component float vector in the engine's left-handed space; positions and directions are
// row vectors that matrices multiply from the right (see Matrix44).
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }

// Exact comparison: change detection in the engine compares components bit for bit.
constexpr bool operator==(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Component-by-component product (colour modulation, per-axis scaling).
constexpr Vector3 mulComponents(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline float lengthSquared(const Vector3& v) { return dot(v, v); }
inline float length(const Vector3& v) { return std::sqrt(lengthSquared(v)); }

// A zero vector has no direction and is returned unchanged rather than turned into NaNs.
inline Vector3 normalize(const Vector3& v)
{
    const float len = length(v);
    return len > 0.0f ? v / len : v;
}
}
