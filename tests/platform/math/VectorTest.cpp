/*
 * Checks Vector3 and Vector2 arithmetic, dot and cross products, and lengths and normalisation,
 * including the zero-vector case for normalize.
 */
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include "MathTestUtil.h"

using Math::Vector2;
using Math::Vector3;

TEST(Vector3, ComponentArithmetic)
{
    const Vector3 a(1, 2, 3);
    const Vector3 b(4, 5, 6);
    EXPECT_EQ(a + b, Vector3(5, 7, 9));
    EXPECT_EQ(b - a, Vector3(3, 3, 3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Vector3(2, 2.5f, 3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(Math::mulComponents(a, b), Vector3(4, 10, 18));
    // Equality is exact, so a difference of 1e-4 in one component makes two vectors unequal.
    EXPECT_NE(a, Vector3(1, 2, 3.0001f));
}

TEST(Vector3, DotAndCrossFollowTheLeftHandedAxes)
{
    EXPECT_FLOAT_EQ(Math::dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    struct Case
    {
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::cross(c.a, c.b), c.expected);
}

TEST(Vector3, LengthAndNormalize)
{
    // 4 + 9 + 36 = 49, whose square root is exactly 7.
    EXPECT_FLOAT_EQ(Math::length(Vector3(2, 3, 6)), 7.0f);
    EXPECT_FLOAT_EQ(Math::lengthSquared(Vector3(2, 3, 6)), 49.0f);
    expectNear(Math::normalize(Vector3(2, 3, 6)), Vector3(2.0f / 7, 3.0f / 7, 6.0f / 7));
    // No direction to keep: the zero vector comes back as it is, never as NaNs.
    EXPECT_EQ(Math::normalize(Vector3()), Vector3());
}

TEST(Vector2, ArithmeticLengthAndNormalize)
{
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 5), Vector2(4, 7));
    EXPECT_EQ(Vector2(1, 2) - Vector2(3, 5), Vector2(-2, -3));
    EXPECT_EQ(Vector2(1, 2) * 3.0f, Vector2(3, 6));
    EXPECT_EQ(Vector2(3, 6) / 3.0f, Vector2(1, 2));
    EXPECT_FLOAT_EQ(Math::dot(Vector2(1, 2), Vector2(3, 5)), 13.0f);
    EXPECT_FLOAT_EQ(Math::length(Vector2(3, 4)), 5.0f);
    const Vector2 n = Math::normalize(Vector2(3, 4));
    // Dividing (3, 4) by its length 5 gives 0.6 and 0.8.
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_EQ(Math::normalize(Vector2()), Vector2());
}
