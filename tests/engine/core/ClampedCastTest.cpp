/*
 * Checks clampedCast from floating point to integers. Values truncate toward zero, anything beyond
 * the target's range sticks at its minimum or maximum, negatives become 0 for unsigned, and NaN
 * gives 0.
 */
#include "engine/core/ClampedCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(ClampedCast, ValuesOutsideTheTypeStopAtItsEdgesAndNaNIsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    // 2147483648 is 2^31, one past int's maximum, so int clamps while unsigned still holds it
    // exactly.
    const struct
    {
        float value;
        int asInt;
        unsigned int asUnsigned;
    } cases[] = {
        {2.9f, 2, 2},
        {-2.9f, -2, 0},
        {2147483520.0f, 2147483520, 2147483520u}, // the largest float below 2^31
        {2147483648.0f, 2147483647, 2147483648u},
        {4294967296.0f, 2147483647, 4294967295u},
        {-2147483648.0f, -2147483647 - 1, 0},
        {-1e30f, -2147483647 - 1, 0},
        {inf, 2147483647, 4294967295u},
        {-inf, -2147483647 - 1, 0},
        {std::nanf(""), 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.asInt, clampedCast<int>(c.value)) << c.value;
        EXPECT_EQ(c.asUnsigned, clampedCast<unsigned int>(c.value)) << c.value;
    }
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), clampedCast<std::int64_t>(1e300));
    // -3.5 truncates to -3, not -4.
    EXPECT_EQ(-3, clampedCast<std::int64_t>(-3.5));
}
