#pragma once

// The leeches solved as a player does: each leech caught on a blood orange while it is up and thrown
// into the swamp, then the cloth rolled up.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the well's table just clicked, a blood orange ("orange_1" to "orange_3") carried for each leech
// still on the cloth (the sample's table hands the three over at its first click): playLeechesToWin,
// then the exit arrow, back in the location in Normal.
testing::AssertionResult solveLeeches(GameDriver& game);
// On the leeches' screen: throwEveryLeech, then the roll clicked, which finishes the puzzle; the
// screen stays on show.
testing::AssertionResult playLeechesToWin(GameDriver& game);
// On the leeches' screen: a leech thrown for each one left, the puzzle solved (not yet finished).
testing::AssertionResult throwEveryLeech(GameDriver& game);

// Steps until the leeches' screen shows and takes clicks.
testing::AssertionResult waitForLeechesInput(GameDriver& game);
// Steps until a leech comes up (one already up may sink any moment, so it does not count), then a
// little longer so that it is fully seen; its index, or -1 when none came within 400 frames.
int waitForLeechUp(GameDriver& game);
// A carried orange taken from the strip (unless one is held over the table already), a leech caught on
// it as it comes up; the leech is left held over the table.
testing::AssertionResult catchLeech(GameDriver& game);
// catchLeech (unless a leech is held already), then the swamp clicked.
testing::AssertionResult throwLeech(GameDriver& game);
}
