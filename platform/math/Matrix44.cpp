/*
 * Builds and combines row-vector 4 x 4 matrices: transform and left-handed projection
 * constructors, products, transposes and inverses. Determinant and invert share one set of twelve
 * 2 x 2 minors, taken from the top and bottom row pairs. The inverse therefore costs one pass of
 * minors plus sixteen short cofactor sums. No method changes the matrix it is called on.
 */
#include "platform/math/Matrix44.h"

#include "platform/math/Quaternion.h"

#include <cmath>

namespace Math
{
Matrix44 Matrix44::identity()
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Matrix44 Matrix44::translation(const Vector3& t)
{
    Matrix44 r = identity();
    // Row 3 holds the translation, so (p, 1) * M adds t.
    r.setRow(3, t);
    return r;
}

Matrix44 Matrix44::scaling(float sx, float sy, float sz)
{
    Matrix44 r = identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix44 Matrix44::rotationX(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix44 r = identity();
    r.m[1][1] = c;
    // Row 1, the y axis, becomes (0, 0, 1) at 90 degrees: y turns towards z.
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix44 Matrix44::rotationY(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix44 r = identity();
    r.m[0][0] = c;
    // Row 2, the z axis, becomes (1, 0, 0) at 90 degrees: z turns towards x.
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix44 Matrix44::rotationZ(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix44 r = identity();
    r.m[0][0] = c;
    // Row 0, the x axis, becomes (0, 1, 0) at 90 degrees: x turns towards y.
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix44 Matrix44::rotation(const Quaternion& q)
{
    // The quaternion builds the same row-vector layout.
    return q.toMatrix();
}

Matrix44 Matrix44::orthoOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    Matrix44 p;
    // The width r - l maps onto 2. For example, l 0 and r 640 give a scale of 2/640 and an offset
    // of -1, which sends x 0 to -1 and x 640 to 1.
    p.m[0][0] = 2.0f / (r - l);
    p.m[1][1] = 2.0f / (t - b);
    // Depth becomes z / (zf - zn) - zn / (zf - zn), which sends zn to 0 and zf to 1.
    p.m[2][2] = 1.0f / (zf - zn);
    p.m[3][0] = -(r + l) / (r - l);
    p.m[3][1] = -(t + b) / (t - b);
    p.m[3][2] = -zn / (zf - zn);
    // w stays 1, so no divide is needed afterwards.
    p.m[3][3] = 1.0f;
    return p;
}

Matrix44 Matrix44::perspectiveOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    Matrix44 p;
    p.m[0][0] = 2.0f * zn / (r - l);
    p.m[1][1] = 2.0f * zn / (t - b);
    // The off-centre shift sits in row 2, so it is multiplied by z and survives the divide by w =
    // z.
    p.m[2][0] = -(r + l) / (r - l);
    p.m[2][1] = -(t + b) / (t - b);
    // With zn 1 and zf 101, a point at z 1 gives depth 0 after the divide, and a point at z 101
    // gives (101 * 101 / 100 - 101 / 100) / 101 = 1.
    p.m[2][2] = zf / (zf - zn);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -zn * zf / (zf - zn);
    return p;
}

Matrix44 Matrix44::transpose() const
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

namespace
{
// The 2 x 2 minors of the lower two rows and of the upper two rows, shared by the cofactor
// expansion in determinant and invert.
struct Minors
{
    // lo[k] holds the 2 x 2 determinants of rows 2 and 3 over column pairs (0,1), (0,2), (0,3),
    // (1,2), (1,3), (2,3); hi holds the same for rows 0 and 1.
    float lo[6];
    float hi[6];
};

Minors minorsOf(const float (&m)[4][4])
{
    Minors s;
    s.lo[0] = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    s.lo[1] = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    s.lo[2] = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    s.lo[3] = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    s.lo[4] = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    s.lo[5] = m[2][2] * m[3][3] - m[2][3] * m[3][2];
    s.hi[0] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    s.hi[1] = m[0][0] * m[1][2] - m[0][2] * m[1][0];
    s.hi[2] = m[0][0] * m[1][3] - m[0][3] * m[1][0];
    s.hi[3] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    s.hi[4] = m[0][1] * m[1][3] - m[0][3] * m[1][1];
    s.hi[5] = m[0][2] * m[1][3] - m[0][3] * m[1][2];
    return s;
}

float determinantOf(const Minors& s)
{
    // Expansion by complementary minors: each upper-pair minor is multiplied by the lower-pair
    // minor of the other two columns, with alternating signs.
    return s.hi[0] * s.lo[5] - s.hi[1] * s.lo[4] + s.hi[2] * s.lo[3] + s.hi[3] * s.lo[2] - s.hi[4] * s.lo[1] +
           s.hi[5] * s.lo[0];
}
}

float Matrix44::determinant() const
{
    return determinantOf(minorsOf(m));
}

bool Matrix44::invert(Matrix44& out) const
{
    const Minors s = minorsOf(m);
    const float det = determinantOf(s);
    // A zero or non-finite determinant returns false before out is written.
    if (det == 0.0f || !std::isfinite(det))
        return false;
    const float inv = 1.0f / det;
    const float (&a)[4][4] = m;
    const float* lo = s.lo;
    const float* hi = s.hi;
    Matrix44 r;
    // Each entry is a 3 x 3 cofactor expanded from the shared minors. The entries are placed
    // transposed (the adjugate) and scaled by 1/det.
    r.m[0][0] = (a[1][1] * lo[5] - a[1][2] * lo[4] + a[1][3] * lo[3]) * inv;
    r.m[0][1] = (-a[0][1] * lo[5] + a[0][2] * lo[4] - a[0][3] * lo[3]) * inv;
    r.m[0][2] = (a[3][1] * hi[5] - a[3][2] * hi[4] + a[3][3] * hi[3]) * inv;
    r.m[0][3] = (-a[2][1] * hi[5] + a[2][2] * hi[4] - a[2][3] * hi[3]) * inv;
    r.m[1][0] = (-a[1][0] * lo[5] + a[1][2] * lo[2] - a[1][3] * lo[1]) * inv;
    r.m[1][1] = (a[0][0] * lo[5] - a[0][2] * lo[2] + a[0][3] * lo[1]) * inv;
    r.m[1][2] = (-a[3][0] * hi[5] + a[3][2] * hi[2] - a[3][3] * hi[1]) * inv;
    r.m[1][3] = (a[2][0] * hi[5] - a[2][2] * hi[2] + a[2][3] * hi[1]) * inv;
    r.m[2][0] = (a[1][0] * lo[4] - a[1][1] * lo[2] + a[1][3] * lo[0]) * inv;
    r.m[2][1] = (-a[0][0] * lo[4] + a[0][1] * lo[2] - a[0][3] * lo[0]) * inv;
    r.m[2][2] = (a[3][0] * hi[4] - a[3][1] * hi[2] + a[3][3] * hi[0]) * inv;
    r.m[2][3] = (-a[2][0] * hi[4] + a[2][1] * hi[2] - a[2][3] * hi[0]) * inv;
    r.m[3][0] = (-a[1][0] * lo[3] + a[1][1] * lo[1] - a[1][2] * lo[0]) * inv;
    r.m[3][1] = (a[0][0] * lo[3] - a[0][1] * lo[1] + a[0][2] * lo[0]) * inv;
    r.m[3][2] = (-a[3][0] * hi[3] + a[3][1] * hi[1] - a[3][2] * hi[0]) * inv;
    r.m[3][3] = (a[2][0] * hi[3] - a[2][1] * hi[1] + a[2][2] * hi[0]) * inv;
    out = r;
    return true;
}

Matrix44 Matrix44::inverse() const
{
    // The identity stays when invert refuses, so a singular matrix gives the identity rather than
    // zeros.
    Matrix44 r = identity();
    invert(r);
    return r;
}

Vector3 Matrix44::transformPoint(const Vector3& p) const
{
    // Reads only columns 0 to 2, and row 3 adds the translation.
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

Vector3 Matrix44::transformVector(const Vector3& v) const
{
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0],
            v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

Vector3 Matrix44::transformCoord(const Vector3& p) const
{
    const float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    // For perspectiveOffCenterLH, w is the view-space z, and this divide turns depth into 0..1.
    return transformPoint(p) / w;
}

Matrix44 operator*(const Matrix44& a, const Matrix44& b)
{
    Matrix44 r;
    // Row i of a times column j of b; with row vectors, p * (A * B) applies A first.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

bool operator==(const Matrix44& a, const Matrix44& b)
{
    // Exact element-by-element comparison, with no tolerance.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m[i][j] != b.m[i][j])
                return false;
    return true;
}
}
