#pragma once

#include <cmath>

namespace Math
{
// Two-component float vector: sizes, pivots and texture coordinates.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }

// Exact comparison: change detection in the engine compares components bit for bit.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
inline float lengthSquared(const Vector2& v) { return dot(v, v); }
inline float length(const Vector2& v) { return std::sqrt(lengthSquared(v)); }

// A zero vector has no direction and is returned unchanged rather than turned into NaNs.
inline Vector2 normalize(const Vector2& v)
{
    const float len = length(v);
    return len > 0.0f ? v / len : v;
}
}
