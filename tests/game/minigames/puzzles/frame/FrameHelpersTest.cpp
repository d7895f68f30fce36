/*
 * Checks two frame-puzzle helpers with no game running. One sorts index–key pairs by key and keeps
 * pairs with equal keys in their order. The other turns a move's offset into timed keys along a
 * sine arc, or into two still keys when there are fewer than two segments.
 */
#include "game/minigames/puzzles/frame/ArcTrack.h"
#include "game/minigames/puzzles/frame/SortPairsByKey.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SortPairsByKey, OrdersByTheKeyAloneAndKeepsEqualKeysInTheirOrder)
{
    // Two keys repeat: -0.02 at indexes 0 and 4, and 0.0 at 1 and 3. So only a stable ascending
    // sort gives 5, 2, 0, 4, 1, 3.
    std::vector<FsmStates::KeyedIndex> pairs = {{0, -0.02f}, {1, 0.0f}, {2, -0.05f}, {3, 0.0f}, {4, -0.02f}, {5, -1.0f}};
    FsmStates::sortPairsByKey(pairs);
    const std::vector<std::uint32_t> expected = {5, 2, 0, 4, 1, 3};
    ASSERT_EQ(pairs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(pairs[i].first, expected[i]) << i;
}

TEST(ArcOffsetKeys, BendTheMoveBySinesOfTheSegmentsAndStraightBelowTwo)
{
    const Math::Vector3 offset(10.0f, -4.0f, 0.0f);
    // Four segments over 2 s give five keys 0.5 s apart. Key i scales the offset by sin(pi·i/4),
    // so the middle key carries the whole offset and both ends carry none.
    const auto keys = FsmStates::arcOffsetKeys(offset, 4, 2.0);
    ASSERT_EQ(keys.size(), 5u);
    const double times[] = {0.0, 0.5, 1.0, 1.5, 2.0};
    const double bends[] = {0.0, std::sin(M_PI / 4), 1.0, std::sin(3 * M_PI / 4), 0.0};
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(keys[i].first, times[i]) << i;
        EXPECT_NEAR(keys[i].second.x, 10.0 * bends[i], 1e-5) << i;
        EXPECT_NEAR(keys[i].second.y, -4.0 * bends[i], 1e-5) << i;
    }
    // With 0 or 1 segment there is nothing to bend: only two keys, both with zero offset, the last
    // at the full 2 s.
    for (unsigned segments : {0u, 1u})
    {
        const auto straight = FsmStates::arcOffsetKeys(offset, segments, 2.0);
        ASSERT_EQ(straight.size(), 2u) << segments;
        EXPECT_EQ(straight[0].second, Math::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_DOUBLE_EQ(straight[1].first, 2.0);
        EXPECT_EQ(straight[1].second, Math::Vector3(0.0f, 0.0f, 0.0f));
    }
}
