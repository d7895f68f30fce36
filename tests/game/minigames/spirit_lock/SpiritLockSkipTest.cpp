#include "SpiritLockRig.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const lastToneSound = "/minigames/spirit_lock/sounds/step_2";
const char* const finishSound = "sound/sfx/mg/mg_finish";

// Where the player is with the lock when it is skipped. (The turned lock is SpiritLockPlayTest's.)
enum class Moment
{
    // Skipped with the left piece in, the right one still in the strip.
    OnePieceIn,
    // Skipped with both pieces in, the lock let go halfway and swinging back.
    SwingingBack,
    // Skipped with the lock turned to its last angle and let go, its tone still sounding.
    LastToneSounding,
};

struct MomentCase : NamedCase
{
    Moment moment;
};

class SpiritLockSkipTest : public SpiritLockTest, public testing::WithParamInterface<MomentCase>
{
protected:
    void putPiece(const char* piece, int x)
    {
        takeFromInventory(piece);
        ASSERT_TRUE(inner<ApplyPiece>());
        clickAndStep(x, slotY);
        ASSERT_TRUE(inner<Idle>());
    }

    // The entry's and the pieces' words lie over the HUD's skip button.
    void skip()
    {
        game->machine().removeTextMessage(false);
        game->step();
        ASSERT_TRUE(game->skipThroughHud());
    }
};

// Skipped at any moment of its play, the lock leaves the cellar, the strip and the lock itself as turning
// it does: the chest open with its coin given once, no piece left in the strip, and the lock entered again
// whole and at rest, taking no more turns.
TEST_P(SpiritLockSkipTest, LeavesTheChestTheStripAndTheLockAsATurnDoes)
{
    playIntoCellar({"lock_piece_a", "lock_piece_b"});
    ASSERT_TRUE(enterLock());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    const Moment moment = GetParam().moment;
    switch (moment)
    {
    case Moment::OnePieceIn:
        ASSERT_NO_FATAL_FAILURE(putPiece("lock_piece_a", leftSlotX));
        ASSERT_NO_FATAL_FAILURE(skip());
        break;
    case Moment::SwingingBack:
        ASSERT_NO_FATAL_FAILURE(putPiece("lock_piece_a", leftSlotX));
        ASSERT_NO_FATAL_FAILURE(putPiece("lock_piece_b", rightSlotX));
        pressAt(0);
        ASSERT_TRUE(inner<TurningLock>());
        game->moveAlong(arc(0, 60, 2.5f));
        game->step(10);
        releaseHere();
        ASSERT_TRUE(inner<LockSwingingBack>());
        ASSERT_NO_FATAL_FAILURE(skip());
        break;
    case Moment::LastToneSounding:
        ASSERT_NO_FATAL_FAILURE(putPiece("lock_piece_a", leftSlotX));
        ASSERT_NO_FATAL_FAILURE(putPiece("lock_piece_b", rightSlotX));
        ASSERT_TRUE(StoryMoves::turnSpiritLockToLastAngle(*game));
        releaseHere();
        ASSERT_TRUE(inner<TurningLock>()) << "the release waits for the last tone";
        ASSERT_NO_FATAL_FAILURE(skip());
        // The tone ends after the skip: it opens nothing a second time.
        EXPECT_TRUE(game->endSound(lastToneSound));
        break;
    }
    ASSERT_TRUE(runUntilCellar());
    game->step(30);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(std::vector<bool>(record().pieces.size(), true), record().piecePlaced);
    EXPECT_EQ(1, count(finishSound)) << "finished once";
    EXPECT_EQ("skip", game->lastPuzzleExit());
    for (const char* piece : {"lock_piece_a", "lock_piece_b"})
        EXPECT_FALSE(gameData->inventory->isCarried(item(piece))) << piece;
    expectOpenChestGaveItsCoin();
    ASSERT_TRUE(enterSolvedLock());
    EXPECT_EQ(0.0f, lockAngle());
    EXPECT_FALSE(top()->busy);
    expectSolvedLockIsWhole();
}

INSTANTIATE_TEST_SUITE_P(Moments, SpiritLockSkipTest,
                         testing::Values(MomentCase{{"OnePieceIn"}, Moment::OnePieceIn},
                                         MomentCase{{"SwingingBack"}, Moment::SwingingBack},
                                         MomentCase{{"LastToneSounding"}, Moment::LastToneSounding}),
                         testing::PrintToStringParamName());
}
