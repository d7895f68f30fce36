/*
 * Checks that Random gives fixed values for seeds 1 and 42, keeps every result between 0 and
 * RandMax, and repeats the same hundred values after being reseeded with the same seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheClassicRuntimeSequence)
{
    // The first values of the classic runtime's generator for seeds 1 and 42.
    Random::srand(1);
    EXPECT_EQ(Random::rand(), 41);
    EXPECT_EQ(Random::rand(), 18467);
    EXPECT_EQ(Random::rand(), 6334);
    Random::srand(42);
    EXPECT_EQ(Random::rand(), 175);
    EXPECT_EQ(Random::rand(), 400);
}

TEST(Random, StaysInRangeAndReseedsExactly)
{
    Random::srand(12345);
    int first[100];
    for (int& value : first)
    {
        value = Random::rand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, Random::RandMax);
    }
    Random::srand(12345);
    for (int value : first)
        EXPECT_EQ(Random::rand(), value);
}
