#include "support/story/SamplePuzzles.h"

#include <gtest/gtest.h>

// A puzzle taken up and left off is left as a solved one: skipped after some moves, or (the sweep,
// which has no skip) left after some moves and solved on its next visit, it leaves the same strip, the
// same location and, entered again, the same board as a normal solve, and that board takes no more
// moves. (A skip on entry is measured the same way where the teaching test skips each puzzle.)
namespace
{
class UnfinishedBoardTest : public SamplePuzzleTest
{
protected:
    const char* way() const
    {
        return GetParam().skippable ? "skipped after some moves" : "left after some moves and solved";
    }

    // From the puzzle entered: some moves, then the HUD's skip, or for the sweep, leaving it and solving
    // it on the next visit; the player back in the location.
    testing::AssertionResult playSomeMovesAndFinish()
    {
        const Puzzle& puzzle = GetParam();
        if (puzzle.readyForSkip)
        {
            const testing::AssertionResult ready = puzzle.readyForSkip(*game);
            if (!ready)
                return ready;
        }
        const testing::AssertionResult moved = puzzle.someMoves(*game);
        if (!moved)
            return moved;
        // Moves that end in the location: the player comes back.
        if (!puzzleShows())
        {
            if (!game->waitForLocation(homeName(), 120))
                return testing::AssertionFailure() << "the moves did not lead back to the " << homeName();
            const testing::AssertionResult back = clickEntry();
            if (!back)
                return back;
            game->stepSeconds(1.0);
        }
        if (!puzzle.skippable)
            return puzzle.solve(*game);
        // The entry's text message may lie over the skip button.
        game->machine().removeTextMessage(false);
        game->step(2);
        if (!game->skipThroughHud())
            return testing::AssertionFailure() << "no skip offered";
        // Some puzzles lead back by themselves once skipped, some after their last effect; on the others
        // the player takes what the solved board still offers and leaves. Either way the skip solved it.
        for (unsigned frame = 0; frame < 600 && puzzleShows() && !puzzle.solved(); ++frame)
            game->step();
        if (game->waitForLocation(homeName(), 120))
            return testing::AssertionSuccess();
        if (!puzzle.solved())
            return testing::AssertionFailure() << "the skip left the puzzle unsolved on its board";
        const testing::AssertionResult left = puzzle.solve(*game);
        if (left || game->waitForLocation(homeName(), 600))
            return testing::AssertionSuccess();
        return left;
    }
};

TEST_P(UnfinishedBoardTest, LeavesAPuzzleLeftOffMidPlayAsASolve)
{
    Aftermath solved;
    ASSERT_TRUE(solvedAftermath(solved));
    ASSERT_TRUE(reachPuzzle());
    ASSERT_TRUE(clickEntry());
    game->stepSeconds(1.0);
    const testing::AssertionResult finished = playSomeMovesAndFinish();
    ASSERT_TRUE(finished) << way();
    game->stepSeconds(secondsAfterFinish);
    Aftermath after;
    ASSERT_TRUE(takeAftermath(after));
    EXPECT_EQ(after.usedUpKept, "") << way() << ": things of no more use kept";
    EXPECT_TRUE(leftAsSolved(way(), solved, after, oneSolvedBoard(GetParam()),
                             oneSolvedRecord(GetParam())));
    EXPECT_EQ(after.changedByClicks, "") << way() << ", entered again: clicks on the board changed it";
}

INSTANTIATE_TEST_SUITE_P(Sample, UnfinishedBoardTest, testing::ValuesIn(puzzlesWithSomeMoves()),
                         testing::PrintToStringParamName());
}
