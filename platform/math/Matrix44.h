#pragma once

#include "platform/math/Vector3.h"

namespace Math
{
struct Quaternion;

// 4 x 4 float matrix in row-vector form, stored row-major: a point is a row vector multiplied on
// the left (p' = p * M), rows 0-2 of an affine matrix hold the transformed axes and row 3 the
// translation. A * B therefore applies A first, then B. Projections follow the left-handed
// Direct3D forms with depth mapped to 0..1.
struct Matrix44
{
    float m[4][4] = {};

    // The all-zero matrix; use identity() for the neutral transform.
    constexpr Matrix44() = default;

    static Matrix44 identity();
    static Matrix44 translation(const Vector3& t);
    static Matrix44 scaling(float sx, float sy, float sz);
    // Rotations by an angle in radians about one axis, as Direct3D builds them: a positive angle
    // turns y towards z (rotationX), z towards x (rotationY), x towards y (rotationZ).
    static Matrix44 rotationX(float radians);
    static Matrix44 rotationY(float radians);
    static Matrix44 rotationZ(float radians);
    static Matrix44 rotation(const Quaternion& q);

    // Left-handed off-centre orthographic projection of the box l..r, b..t, zn..zf onto
    // x, y in -1..1 and depth 0..1.
    static Matrix44 orthoOffCenterLH(float l, float r, float b, float t, float zn, float zf);
    // Left-handed off-centre perspective projection whose view window at the near distance zn is
    // l..r, b..t; depth zn..zf maps to 0..1 after the divide by w (= view-space z).
    static Matrix44 perspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf);

    Vector3 row(int r) const { return {m[r][0], m[r][1], m[r][2]}; }
    void setRow(int r, const Vector3& v)
    {
        m[r][0] = v.x;
        m[r][1] = v.y;
        m[r][2] = v.z;
    }

    Matrix44 transpose() const;

    // General inverse by cofactors. A singular matrix (determinant 0 or not finite) has none:
    // invert answers false and leaves the output untouched; inverse answers the identity.
    bool invert(Matrix44& out) const;
    Matrix44 inverse() const;
    float determinant() const;

    // (p, 1) * M, the fourth component dropped: for affine matrices.
    Vector3 transformPoint(const Vector3& p) const;
    // (v, 0) * M: directions, unaffected by translation.
    Vector3 transformVector(const Vector3& v) const;
    // (p, 1) * M divided by the resulting w: for projections.
    Vector3 transformCoord(const Vector3& p) const;
};

Matrix44 operator*(const Matrix44& a, const Matrix44& b);
bool operator==(const Matrix44& a, const Matrix44& b);
inline bool operator!=(const Matrix44& a, const Matrix44& b) { return !(a == b); }
}
