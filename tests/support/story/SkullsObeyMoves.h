#pragma once

// The wheel of skulls solved as a player does: the skulls of the sequence clicked in turn, each turning
// the wheel to it, then the reward taken from under the opened lid.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the wheel's entry just clicked (nothing carried is needed): playSkullsObeyToWin, then the exit
// arrow, back in the location in Normal.
testing::AssertionResult solveSkullsObey(GameDriver& game);
// On the wheel's screen: enterSkullsSequence, the phrase and the lid waited out, then the reward taken,
// which solves it; the wheel stays on show.
testing::AssertionResult playSkullsObeyToWin(GameDriver& game);
// On the wheel's screen: the rest of the sequence clicked, going on from the skulls entered so far (a
// skull under the marker cannot be clicked: when the sequence goes on with it, the wheel is first turned
// to another skull). Ends once the last skull arrived, the phrase under way; nothing on an open lid.
testing::AssertionResult enterSkullsSequence(GameDriver& game);
// On the wheel's screen, the sequence not yet complete: one click of enterSkullsSequence, the wheel
// turned to the sequence's next skull (or, when that one is under the marker, to another skull first).
testing::AssertionResult enterNextSequenceSkull(GameDriver& game);

// Steps until the wheel's screen shows and takes clicks.
testing::AssertionResult waitForSkullsInput(GameDriver& game);
// Clicks the skull (0 for "skull_01") and steps until the wheel rests again (or the lid starts to
// open), then two frames more; the frames the turn took, or -1 when it never ended or no such skull
// shows.
int turnSkullsWheelTo(GameDriver& game, unsigned skull);
}
