#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Opens the spirit lock from the cellar's "mg_spirit_lock" just clicked: each piece not yet in the lock
// is taken from the inventory strip and put on its slot, then the assembled lock is pressed and dragged
// round its centre on to each angle of its sequence in turn and released once the last one's tone
// plays; the solved lock leaves into the location, and the helper returns once it takes input.
// Carried: the pieces not yet in the lock ("lock_piece_a", "lock_piece_b" in the sample). The angles'
// tones are held and ended as they play, as are all sounds the test holds.
testing::AssertionResult solveSpiritLock(GameDriver& game);

// The turn alone, from the spirit lock's screen with every piece in (waits at most 120 frames until it
// takes input): the lock is pressed and dragged round its centre on to each angle of its sequence in
// turn; each angle's tone is held and, but for the last, ended as it plays. It returns with the button
// still down on the last angle and its tone playing, held: the lock opens when that tone ends (which
// solveSpiritLock does, also after a release).
testing::AssertionResult turnSpiritLockToLastAngle(GameDriver& game);
}
