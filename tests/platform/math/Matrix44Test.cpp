/*
 * Pins down Matrix44's conventions: row vectors, so the left factor of a product applies first,
 * and translation sits in row 3. It covers the translation, scaling and axis-rotation builders,
 * the left-handed orthographic and perspective projections, transpose, determinant, and both
 * inverse forms. Exact equality is used where the arithmetic is exact, and expectNear where it
 * goes through trigonometry or division.
 */
#include "platform/math/Matrix44.h"

#include "MathTestUtil.h"

#include <cmath>

using Math::Matrix44;
using Math::Vector3;

namespace
{
const float pi = 3.14159265f;

// The rows are arithmetic progressions, so this matrix is singular, which the inverse tests rely
// on.
Matrix44 counting() { return matrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}); }
}

TEST(Matrix44, ProductIsRowByColumn)
{
    const Matrix44 b = matrixOf({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // First cell: 1*16 + 2*12 + 3*8 + 4*4 = 80, row one of a times column one of b.
    EXPECT_EQ(counting() * b, matrixOf({80, 70, 60, 50, 240, 214, 188, 162, 400, 358, 316, 274, 560, 502, 444, 386}));
    EXPECT_EQ(Matrix44::identity() * counting(), counting());
    EXPECT_EQ(counting() * Matrix44::identity(), counting());
    // A default-constructed matrix is all zeros, not the identity.
    EXPECT_EQ(Matrix44(), matrixOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Matrix44, LeftFactorAppliesFirst)
{
    const Matrix44 move = Matrix44::translation({1, 0, 0});
    const Matrix44 grow = Matrix44::scaling(2, 3, 4);
    // move * grow takes the origin to (1, 0, 0) and then scales it to (2, 0, 0); grow * move
    // scales first, so (1, 1, 1) becomes (2, 3, 4) and then (3, 3, 4).
    expectNear((move * grow).transformPoint({0, 0, 0}), {2, 0, 0});
    expectNear((grow * move).transformPoint({0, 0, 0}), {1, 0, 0});
    expectNear((grow * move).transformPoint({1, 1, 1}), {3, 3, 4});
}

TEST(Matrix44, BuildersAndTransforms)
{
    const Matrix44 t = Matrix44::translation({1, 2, 3});
    EXPECT_EQ(t.row(3), Vector3(1, 2, 3));
    expectNear(t.transformPoint({1, 1, 1}), {2, 3, 4});
    // transformVector ignores row 3, so a translation leaves directions unchanged.
    expectNear(t.transformVector({1, 1, 1}), {1, 1, 1});

    struct Case
    {
        Matrix44 m;
        Vector3 v, expected;
    };
    const Case cases[] = {
        {Matrix44::rotationX(pi / 2), {0, 1, 0}, {0, 0, 1}},
        {Matrix44::rotationY(pi / 2), {0, 0, 1}, {1, 0, 0}},
        {Matrix44::rotationZ(pi / 2), {1, 0, 0}, {0, 1, 0}},
        {Matrix44::rotationZ(pi / 2) * Matrix44::translation({10, 0, 0}), {1, 0, 0}, {10, 1, 0}},
        {Matrix44::scaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
    };
    for (const Case& c : cases)
        expectNear(c.m.transformPoint(c.v), c.expected);

    // A projective fourth column divides by w in transformCoord only.
    Matrix44 p = Matrix44::identity();
    // This makes w equal z: (2, 4, 2) gets w = 2, so transformCoord gives (1, 2, 1) while
    // transformPoint returns x, y, z undivided.
    p.m[2][3] = 1;
    p.m[3][3] = 0;
    expectNear(p.transformCoord({2, 4, 2}), {1, 2, 1});
    expectNear(p.transformPoint({2, 4, 2}), {2, 4, 2});
}

TEST(Matrix44, Transpose)
{
    EXPECT_EQ(counting().transpose(),
              matrixOf({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}));
}

TEST(Matrix44, InverseUndoesTheTransform)
{
    // Negating a translation is exact, so plain equality holds here.
    EXPECT_EQ(Matrix44::translation({1, 2, 3}).inverse(), Matrix44::translation({-1, -2, -3}));
    expectNear(Matrix44::scaling(2, 4, 8).inverse(), Matrix44::scaling(0.5f, 0.25f, 0.125f));
    // The determinant of diag(2, 3, 4) is 2 * 3 * 4 = 24.
    EXPECT_FLOAT_EQ(Matrix44::scaling(2, 3, 4).determinant(), 24.0f);

    // A rigid camera-like transform and a general one with a projective column.
    Matrix44 general = matrixOf({2, 0.5f, -1, 0.1f, 0.3f, 3, 0.2f, 0, -0.4f, 1, 1.5f, 0.2f, 7, -3, 2, 1});
    const Matrix44 cases[] = {
        Matrix44::rotationY(0.4f) * Matrix44::rotationX(-1.1f) * Matrix44::translation({512, 384, -499.5f}),
        general,
    };
    for (const Matrix44& m : cases)
    {
        Matrix44 inv;
        ASSERT_TRUE(m.invert(inv));
        // The tolerance is loosened to 1e-4 for rounding built up in the general matrix.
        expectNear(m * inv, Matrix44::identity(), 1e-4f);
        expectNear(inv * m, Matrix44::identity(), 1e-4f);
        // inverse() returns exactly what invert() writes when the matrix is invertible.
        EXPECT_EQ(m.inverse(), inv);
    }
}

TEST(Matrix44, SingularMatrixHasNoInverse)
{
    // The rows of the counting matrix are linearly dependent.
    EXPECT_FLOAT_EQ(counting().determinant(), 0.0f);
    Matrix44 out = counting();
    // On a singular matrix invert returns false and leaves out untouched.
    EXPECT_FALSE(Matrix44().invert(out));
    EXPECT_EQ(out, counting());
    // inverse() of a singular matrix falls back to the identity.
    EXPECT_EQ(Matrix44::scaling(1, 0, 1).inverse(), Matrix44::identity());
}

TEST(Matrix44, OrthoOffCenterMapsTheBoxToClipSpace)
{
    // x 0..4 scales by 2/4 = 0.5, y 0..2 by 1 and z 1..3 by 1/2; row 3 holds -(0+4)/4 = -1,
    // -(0+2)/2 = -1 and -1/2, so near maps to 0 and far to 1.
    EXPECT_EQ(Matrix44::orthoOffCenterLH(0, 4, 0, 2, 1, 3),
              matrixOf({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, -1, -1, -0.5f, 1}));

    // A 1024 x 768 window with y pointing down: top is -384, bottom 384.
    const Matrix44 p = Matrix44::orthoOffCenterLH(-512, 512, 384, -384, 1, 1000);
    expectNear(p.transformCoord({-512, 384, 1}), {-1, -1, 0});
    expectNear(p.transformCoord({512, -384, 1000}), {1, 1, 1});
    // 500.5 is the middle of 1..1000, so the depth is 0.5.
    expectNear(p.transformCoord({0, 0, 500.5f}), {0, 0, 0.5f});
}

TEST(Matrix44, PerspectiveOffCenterMapsTheFrustumToClipSpace)
{
    // A 45 degree camera with aspect 4:3, near 0.1 and far 1000.
    const float n = 0.1f, f = 1000.0f, aspect = 4.0f / 3.0f;
    // 2n tan(22.5 degrees) is the near-plane width of a 45-degree horizontal field of view.
    const float wn = 2 * n * std::tan(pi / 8);
    const float hn = wn / aspect;
    const Matrix44 p = Matrix44::perspectiveOffCenterLH(-wn / 2, wn / 2, -hn / 2, hn / 2, n, f);
    EXPECT_NEAR(p.m[0][0], 1 / std::tan(pi / 8), 1e-4f);
    EXPECT_NEAR(p.m[1][1], aspect / std::tan(pi / 8), 1e-4f);
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);
    // With m[2][2] = f / (f - n), depth = f / (f - n) - n f / ((f - n) z): 0 at z = n and 1 at z =
    // f; at z = 2n it is (f - f / 2) / (f - n).
    EXPECT_NEAR(p.m[3][2], -n * f / (f - n), 1e-6f);
    expectNear(p.transformCoord({wn / 2, hn / 2, n}), {1, 1, 0});
    expectNear(p.transformCoord({-wn, -hn, 2 * n}), {-1, -1, (f - f * n / (2 * n)) / (f - n)});
    expectNear(p.transformCoord({0, 0, f}), {0, 0, 1}, 1e-4f);

    // Off-centre: the window's centre lands on the middle of the clip square.
    const Matrix44 shifted = Matrix44::perspectiveOffCenterLH(1, 3, 2, 4, 1, 10);
    // The window 1..3 by 2..4 at near 1 has its centre at (2, 3); at z = 2, x = (6 - 2 * 2) / 2 =
    // 1 and y = (8 - 3 * 2) / 2 = 1.
    expectNear(shifted.transformCoord({2, 3, 1}), {0, 0, 0});
    expectNear(shifted.transformCoord({6, 8, 2}), {1, 1, (10 - 10.0f / 2) / 9});
}
