/*
 * Checks the hex bones board without any screen: scrambling, restoring, swapping and lifting
 * bones, reading slot positions from XML, and the arc a swapping bone follows. The fixture tests
 * fill the record's phrase and arrangement themselves and drive the board against it. Where random
 * draws matter they seed the random source first, so each run draws the same. The arc tests call
 * the board's static helpers directly.
 */
#include "game/minigames/hex_bones/HexBonesBoard.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"

#include "game/data/ProgressTestRig.h"
#include "game/minigames/MinigameConfig.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
namespace HexBones = Gamecore::Minigames::Puzzles::HexBones;

struct HexBonesBoardTest : ::testing::Test
{
    // No configuration: each test sets the record's values itself.
    DataFiles files{FileList()};
    HexBones::Minigame record;
    HexBones::Board board;

    void setPhrase(const std::string& phrase)
    {
        // The arrangement starts equal to the phrase, so the record is solved until a scramble or
        // restore changes it.
        record.phrase = phrase;
        record.arrangement = phrase;
    }

    // Every bone lies on a slot holding its letter, one bone per slot.
    void expectConsistent(const char* what) const
    {
        // The board holds one bone per phrase letter; a size mismatch stops the check before slots
        // are indexed.
        ASSERT_EQ(record.phrase.size(), board.boneCount()) << what;
        for (std::uint32_t bone = 0; bone < board.boneCount(); ++bone)
        {
            const std::uint32_t slot = board.slotOf(bone);
            ASSERT_LT(slot, record.phrase.size()) << what;
            EXPECT_EQ(bone, board.boneAt(slot)) << what;
            EXPECT_EQ(record.phrase[bone], record.arrangement[slot]) << what << ": bone " << bone;
        }
    }
};

TEST_F(HexBonesBoardTest, TheScrambleLeavesTheLockedBonesAndTheRandomOnesCorrect)
{
    setPhrase("abcdefgh");
    // Two locked bones plus one random correct bone make the three correct slots expected below.
    record.lockedBones = {2, 5};
    record.numRandomLockedBones = 1;
    for (unsigned seed : {1u, 7u, 1234u})
    {
        Random::srand(seed);
        board.scramble(record);
        expectConsistent("scrambled");
        EXPECT_EQ(3u, record.countCorrectSlots()) << "seed " << seed;
        EXPECT_EQ(2u, board.slotOf(2)) << "seed " << seed;
        EXPECT_EQ(5u, board.slotOf(5)) << "seed " << seed;
    }

    // The same seed scrambles the same way.
    Random::srand(7);
    board.scramble(record);
    const std::string first = record.arrangement;
    Random::srand(7);
    board.scramble(record);
    EXPECT_EQ(first, record.arrangement);

    // With no lock and no random bone nothing starts right; with all of them every slot does.
    record.lockedBones.clear();
    record.numRandomLockedBones = 0;
    board.scramble(record);
    EXPECT_EQ(0u, record.countCorrectSlots());
    // Eight random correct bones on an eight-letter phrase leave every slot right.
    record.numRandomLockedBones = 8;
    board.scramble(record);
    EXPECT_EQ(8u, record.countCorrectSlots());
    EXPECT_TRUE(record.isArrangementSolved());
    expectConsistent("all correct");
}

TEST_F(HexBonesBoardTest, AnUnreachableTargetEndsTheScrambleWithTheBonesInPlace)
{
    // "aab" always has a correct slot: no arrangement of its letters has none.
    setPhrase("aab");
    Random::srand(3);
    board.scramble(record);
    expectConsistent("unreachable");
    EXPECT_GE(record.countCorrectSlots(), 1u);

    // Only two bones may move: the draws that hit a locked bone give way to those two.
    setPhrase("abcdef");
    // With bones 0, 1, 2 and 4 locked only bones 3 and 5 can move, so every swap trades that one
    // pair.
    record.lockedBones = {0, 1, 2, 4};
    board.scramble(record);
    expectConsistent("two movable");
    for (std::uint32_t bone : record.lockedBones)
        EXPECT_EQ(bone, board.slotOf(bone));
    EXPECT_EQ(4u, record.countCorrectSlots()) << "500 swaps of the one pair, then one more";
    EXPECT_EQ(5u, board.slotOf(3));
    EXPECT_EQ(3u, board.slotOf(5));
    // One more swap of the only pair puts bones 3 and 5 back, making all six slots correct.
    board.swapRandomBones(record);
    EXPECT_EQ(3u, board.slotOf(3));
    EXPECT_EQ(6u, record.countCorrectSlots());
}

TEST_F(HexBonesBoardTest, ARestoreGivesEachBoneTheLowestFreeSlotWithItsLetter)
{
    setPhrase("aba");
    record.arrangement = "aab";
    // Bone 0 ('a') takes slot 0, bone 1 ('b') the only 'b' at slot 2, bone 2 ('a') the lowest free
    // 'a' at slot 1.
    ASSERT_TRUE(board.restore(record));
    EXPECT_EQ(0u, board.slotOf(0));
    EXPECT_EQ(2u, board.slotOf(1));
    EXPECT_EQ(1u, board.slotOf(2));
    expectConsistent("restored");

    record.arrangement = "abb";
    // "abb" holds two 'b' and one 'a' against the phrase's two 'a' and one 'b', so no bone-to-slot
    // match exists.
    EXPECT_FALSE(board.restore(record)) << "not the phrase's letters";
    EXPECT_EQ("aba", record.arrangement);
    expectConsistent("put back in order");
}

TEST_F(HexBonesBoardTest, SwappedBonesLieInFrontUntilTheDepthsAreFoldedBack)
{
    TiXmlDocument document;
    document.Parse("<positions><bone x=\"10\" y=\"20\"/><bone x=\"30\" y=\"-40\"/><bone x=\"50\" y=\"60\"/>"
                   "<bone x=\"70\" y=\"80\"/></positions>");
    Random::srand(11);
    // Five bones need five slots but the document gives four, which throws.
    EXPECT_THROW(board.readPositions(document.RootElement(), 5), Gamecore::Minigames::MinigameConfig::InvalidValue)
        << "one slot short of the bones";
    EXPECT_EQ(4u, board.slotCount()) << "the slots read stay";
    board.readPositions(document.RootElement(), 4);
    ASSERT_EQ(4u, board.slotCount());
    ASSERT_EQ(4u, board.slotRotations.size());
    EXPECT_EQ(Math::Vector3(30.0f, -40.0f, -0.01f), board.slotPositions[1]);
    for (const Math::Quaternion& tilt : board.slotRotations)
    {
        EXPECT_FLOAT_EQ(0.0f, tilt.x);
        EXPECT_FLOAT_EQ(0.0f, tilt.y);
        // A rotation about z alone has angle 2·atan2(z, w); converted to degrees it must lie in
        // (-20, 0].
        const double degrees = 2.0 * std::atan2(tilt.z, tilt.w) * 180.0 / 3.14159265358979;
        EXPECT_LE(degrees, 0.0);
        EXPECT_GT(degrees, -20.0);
    }

    setPhrase("abcd");
    record.arrangement = "abcd";
    board.restore(record);
    board.swapBones(record, 0, 2);
    // Bones 0 and 2 trade slots, so "abcd" becomes "cbad".
    EXPECT_EQ("cbad", record.arrangement);
    expectConsistent("swapped");
    board.liftBone(0);
    board.liftBone(2);
    // Smaller z lies nearer the viewer, so the lifted bones must sit at least 0.9 in front of the
    // others.
    const float lifted = std::max(board.slotPositions[board.slotOf(0)].z, board.slotPositions[board.slotOf(2)].z);
    const float others = std::min(board.slotPositions[board.slotOf(1)].z, board.slotPositions[board.slotOf(3)].z);
    EXPECT_LT(lifted, others - 0.9f) << "1.0 nearer than every other bone";

    std::vector<std::uint32_t> order = {0, 1, 2, 3};
    auto byDepth = [this](std::uint32_t a, std::uint32_t b) {
        return board.slotPositions[a].z < board.slotPositions[b].z;
    };
    std::sort(order.begin(), order.end(), byDepth);
    // Folding keeps the depth order but respaces it: the k-th nearest of four gets -0.01·(3−k),
    // from -0.03 down to 0.
    board.foldDepths();
    std::vector<std::uint32_t> folded = {0, 1, 2, 3};
    std::sort(folded.begin(), folded.end(), byDepth);
    EXPECT_EQ(order, folded) << "the order stays";
    for (std::size_t k = 0; k < folded.size(); ++k)
        EXPECT_FLOAT_EQ(-0.01f * static_cast<float>(3 - k), board.slotPositions[folded[k]].z);
}
}

namespace
{
TEST(HexBonesArcTest, TheBulgeStandsAtRightAnglesToTheSwapAndVanishesOnOneSpot)
{
    using HexBones::Board;
    // The offset is perpendicular to the move: travelling +x from (10, 50) to (110, 50) bulges to
    // -y by the full 40; the reverse move bulges to +y.
    EXPECT_EQ(Math::Vector3(0.0f, -40.0f, 0.0f), Board::arcOffset({10, 50, -0.01f}, {110, 50, 0}, 40.0f));
    EXPECT_EQ(Math::Vector3(0.0f, 40.0f, 0.0f), Board::arcOffset({110, 50, 0}, {10, 50, -0.01f}, 40.0f));
    // The direction (30, 40) normalises to (0.6, 0.8); its perpendicular (0.8, -0.6) scaled by 10
    // gives (8, -6).
    const Math::Vector3 slanted = Board::arcOffset({0, 0, 0}, {30, 40, 0}, 10.0f);
    EXPECT_FLOAT_EQ(8.0f, slanted.x);
    EXPECT_FLOAT_EQ(-6.0f, slanted.y);
    EXPECT_EQ(Math::Vector3(), Board::arcOffset({0, 0, 0}, {30, 40, 0}, 0.0f)) << "no deviation, no bulge";
    const Math::Vector3 same = Board::arcOffset({70, 80, 0}, {70, 80, -1}, 40.0f);
    EXPECT_EQ(Math::Vector3(), same) << "two bones on one spot swap straight, without NaN";
}

TEST(HexBonesArcTest, TheBulgeGrowsToItsFullSizeHalfwayAndBelowTwoSegmentsTheMoveIsStraight)
{
    using HexBones::Board;
    const Math::Vector3 offset(0.0f, -40.0f, 0.0f);
    // Four segments over 0.8 s give five keys 0.2 s apart; the bulge follows sin(π·t/0.8), so 0.2
    // s gives 40·sin 45° ≈ 28.28 and 0.4 s the full 40.
    const auto keys = Board::arcKeys(offset, 0.8, 4);
    ASSERT_EQ(5u, keys.size());
    const double times[] = {0.0, 0.2, 0.4, 0.6, 0.8};
    const float sizes[] = {0.0f, -28.284271f, -40.0f, -28.284271f, 0.0f};
    for (std::size_t j = 0; j < keys.size(); ++j)
    {
        EXPECT_DOUBLE_EQ(times[j], keys[j].first) << j;
        EXPECT_NEAR(sizes[j], keys[j].second.y, 1e-4f) << j;
        EXPECT_FLOAT_EQ(0.0f, keys[j].second.x) << j;
    }
    for (std::uint32_t segments : {0u, 1u})
    {
        // With fewer than two segments only the start and end keys remain, both without a bulge.
        const auto straight = Board::arcKeys(offset, 0.8, segments);
        ASSERT_EQ(2u, straight.size()) << segments;
        EXPECT_EQ(Math::Vector3(), straight[0].second);
        EXPECT_EQ(Math::Vector3(), straight[1].second);
        EXPECT_DOUBLE_EQ(0.8, straight[1].first);
    }
}
}
