#include "RatsRig.h"

#include <gtest/gtest.h>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

// Skipped with every rat still there, the puzzle is played to its end all the same: the rats flee, but
// the puzzle, finished by the skip, does not finish again.
TEST_F(RatsTest, ASkippedPuzzlePlayedToItsEndDoesNotFinishAgain)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(game->skipThroughHud());
    game->step(2);
    ASSERT_TRUE(record().solved);
    ASSERT_TRUE(top());
    ASSERT_TRUE(top()->exitReason);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_TRUE(soundsSince(0, finishSound).empty());
    EXPECT_FALSE(top()->getAmbient());

    // Mirror 1 twice, then mirror 0: each click sends a rat away, the last one as a win would.
    clickAndStep(mirror1X, mirrorY);
    clickAndStep(mirror1X, mirrorY);
    clickAndStep(mirror0X, mirrorY);
    EXPECT_EQ(std::vector<bool>(3, true), record().ratGone);
    game->stepSeconds(3.0);
    EXPECT_TRUE(inner<FsmStates::RatsPuzzleStates::ControlStates::Idle>());
    EXPECT_TRUE(soundsSince(0, finishSound).empty());
    EXPECT_FALSE(top()->getAmbient());
    EXPECT_EQ(1, *top()->exitReason) << "still the skip";
    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", lastPuzzleExit());
}
}
