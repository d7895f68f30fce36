#include "platform/math/Quaternion.h"

#include "platform/math/Matrix44.h"

#include "MathTestUtil.h"

#include <cmath>

using Math::Matrix44;
using Math::Quaternion;
using Math::Vector3;

namespace
{
const float pi = 3.14159265f;
const float s45 = std::sqrt(0.5f);

Quaternion aboutZ(float radians) { return Quaternion::fromAxisAngle({0, 0, 1}, radians); }
}

TEST(Quaternion, HamiltonProduct)
{
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    struct Case
    {
        Quaternion a, b, expected;
    };
    const Case cases[] = {
        {i, j, k},
        {j, i, {0, 0, -1, 0}},
        {j, k, i},
        {k, i, j},
        {i, i, {0, 0, 0, -1}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {24, 48, 48, -6}},
        {Quaternion::identity(), {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a * c.b, c.expected);
}

TEST(Quaternion, FromAxisAngleKeepsTheAxisAsGiven)
{
    expectNear(aboutZ(pi / 2), {0, 0, s45, s45});
    // The axis is not normalised, so a longer axis scales the vector part.
    expectNear(Quaternion::fromAxisAngle({0, 2, 0}, pi / 2), {0, 2 * s45, 0, s45});
}

TEST(Quaternion, ConjugateAndLength)
{
    const Quaternion q(1, 2, 3, 4);
    EXPECT_EQ(q.conjugate(), Quaternion(-1, -2, -3, 4));
    EXPECT_EQ(q * q.conjugate(), Quaternion(0, 0, 0, 30));
    EXPECT_FLOAT_EQ(Math::length(q), std::sqrt(30.0f));
    EXPECT_NEAR(Math::length(Math::normalize(q)), 1.0f, 1e-6f);
    EXPECT_EQ(Math::normalize(Quaternion(0, 0, 0, 0)), Quaternion(0, 0, 0, 0));
}

TEST(Quaternion, RotatesVectorsLikeTheDirect3DAxisRotations)
{
    struct Case
    {
        Vector3 axis;
        Vector3 v, expected;
    };
    // A quarter turn takes y to z about x, z to x about y and x to y about z.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {2, 3, 4}, {-3, 2, 4}},
    };
    for (const Case& c : cases)
        expectNear(Quaternion::fromAxisAngle(c.axis, pi / 2).rotate(c.v), c.expected);
}

TEST(Quaternion, ProductRotatesByTheRightFactorFirst)
{
    const Quaternion parent = Quaternion::fromAxisAngle({1, 0, 0}, pi / 2);
    const Quaternion child = aboutZ(pi / 2);
    const Vector3 v(1, 0, 0);
    // Child first: x -> y, then the parent takes y -> z.
    expectNear((parent * child).rotate(v), {0, 0, 1});
    expectNear((parent * child).rotate(v), parent.rotate(child.rotate(v)));
}

TEST(Quaternion, ToMatrixMatchesRotateAndTheAxisBuilders)
{
    expectNear(Quaternion::fromAxisAngle({1, 0, 0}, 0.7f).toMatrix(), Matrix44::rotationX(0.7f));
    expectNear(Quaternion::fromAxisAngle({0, 1, 0}, 0.7f).toMatrix(), Matrix44::rotationY(0.7f));
    expectNear(aboutZ(0.7f).toMatrix(), Matrix44::rotationZ(0.7f));

    const Quaternion q = Math::normalize(Quaternion(0.3f, -0.5f, 0.2f, 0.8f));
    const Matrix44 m = q.toMatrix();
    const Vector3 v(1.5f, -2, 0.25f);
    expectNear(m.transformPoint(v), q.rotate(v));
    // Rows are the rotated axes; the fourth row and column stay those of the identity.
    expectNear(m.row(0), q.rotate({1, 0, 0}));
    expectNear(m.row(2), q.rotate({0, 0, 1}));
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[3][0], 0.0f);
    EXPECT_EQ(m.m[0][3], 0.0f);
}

TEST(Quaternion, FromMatrixRecoversTheRotationOnEveryBranch)
{
    // Small angles take the trace branch; half turns about each axis take the x, y and z branches.
    const Quaternion cases[] = {
        Math::normalize(Quaternion(0.3f, -0.5f, 0.2f, 0.8f)),
        Quaternion(1, 0, 0, 0),
        Quaternion(0, 1, 0, 0),
        Quaternion(0, 0, 1, 0),
        Math::normalize(Quaternion(0.9f, 0.3f, -0.2f, 0.1f)),
        Math::normalize(Quaternion(-0.2f, 0.9f, 0.3f, -0.1f)),
        Math::normalize(Quaternion(0.1f, -0.3f, -0.9f, 0.2f)),
    };
    for (const Quaternion& q : cases)
    {
        Quaternion back = Quaternion::fromMatrix(q.toMatrix());
        // q and -q are the same rotation.
        if (Math::dot(back, q) < 0)
            back = back * -1.0f;
        expectNear(back, q);
    }
    // Translation in the fourth row does not disturb the rotation.
    Matrix44 m = aboutZ(pi / 2).toMatrix();
    m.setRow(3, {5, 6, 7});
    expectNear(Quaternion::fromMatrix(m), {0, 0, s45, s45});
}

TEST(Quaternion, SlerpFollowsTheShorterArc)
{
    const Quaternion from = Quaternion::identity();
    const Quaternion to = aboutZ(pi / 2);
    expectNear(Math::slerp(from, to, 0), from);
    expectNear(Math::slerp(from, to, 1), to);
    expectNear(Math::slerp(from, to, 0.5f), aboutZ(pi / 4));
    expectNear(Math::slerp(from, to, 0.25f), aboutZ(pi / 8));
    // -to is the same rotation; the blend still takes the 45 degree way, not the 315 degree one.
    expectNear(Math::slerp(from, to * -1.0f, 0.5f), aboutZ(pi / 4));
}

TEST(Quaternion, SlerpOfNearlyEqualRotationsBlendsLinearly)
{
    const Quaternion q = aboutZ(0.3f);
    const Quaternion r = aboutZ(0.30001f);
    const Quaternion mid = Math::slerp(q, r, 0.5f);
    EXPECT_FALSE(std::isnan(mid.w));
    expectNear(mid, aboutZ(0.300005f));
    EXPECT_NEAR(Math::length(mid), 1.0f, 1e-6f);
    expectNear(Math::slerp(q, q, 0.7f), q);
}
