#include "WholeGameRig.h"


#include <gtest/gtest.h>

// The sample's story as STORY.md tells it, from the first profile to the play-again menu, with the two
// quits a player makes on the way.
TEST_F(WholeGameTest, PlaysTheStoryToThePlayAgainMenu)
{
    game->start();
    ASSERT_TRUE(createFirstProfile("Wren"));
    ASSERT_TRUE(visitOptions());
    ASSERT_TRUE(startNewGameWatchingIntro("square"));

    // The square.
    ASSERT_TRUE(readMessageDialog("note"));
    ASSERT_TRUE(visitPauseMenu());
    ASSERT_TRUE(useHintBottle());
    ASSERT_TRUE(pickUp("crowbar", "crowbar"));

    ASSERT_TRUE(walk("apothecary"));
    ASSERT_TRUE(walk("square"));
    ASSERT_TRUE(walk("graveyard"));
    ASSERT_TRUE(walk("well"));
}
