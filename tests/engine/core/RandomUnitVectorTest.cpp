/*
 * These tests check randomUnitVector. It takes a height z in [-1, 1] from one draw and an azimuth
 * in [0, 2π] from the next, dividing each by 32767. It then places the point at that height on the
 * circle of radius sqrt(1 - z²).
 */
#include "engine/core/RandomUnitVector.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RandomUnitVector, TakesHeightThenAzimuthFromTheGenerator)
{
    // With seed 1 the generator gives 41, then 18467.
    Random::srand(1);
    const Math::Vector3 v = randomUnitVector();
    const float z = 2.0f * 41 / 32767 - 1.0f;
    const float azimuth = 18467.0f / 32767 * 6.2831855f;
    const float radius = std::sqrt(1.0f - z * z);
    EXPECT_NEAR(v.z, z, 1e-6f);
    EXPECT_NEAR(v.x, radius * std::cos(azimuth), 1e-5f);
    EXPECT_NEAR(v.y, radius * std::sin(azimuth), 1e-5f);
}

TEST(RandomUnitVector, GivesUnitVectorsSpreadOverTheSphere)
{
    Random::srand(7);
    Math::Vector3 sum;
    const int count = 4000;
    for (int i = 0; i < count; ++i)
    {
        const Math::Vector3 v = randomUnitVector();
        EXPECT_NEAR(Math::length(v), 1.0f, 1e-5f);
        sum += v;
    }
    // Uniform directions average toward zero. Over 4000 draws, a mean vector shorter than 0.05
    // shows no side is favoured.
    EXPECT_LT(Math::length(sum) / count, 0.05f);
}
