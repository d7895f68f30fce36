#pragma once

// The blocked well solved as a player does: every name the player knows spelled letter by letter.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace StoryMoves
{
// From the well's entry just clicked (nothing carried is needed; every name must be known, as location
// scripts teach them): playBlockedWellToWin, then the exit arrow, back in the location in Normal.
testing::AssertionResult solveBlockedWell(GameDriver& game);
// On the well's screen: every known name not spelled yet spelled, shortest first (a name that begins a
// longer one is spelled on the way), going on from the word the well shows; the well stays on show,
// solved. Fails naming a name the player does not know.
testing::AssertionResult playBlockedWellToWin(GameDriver& game);

// Steps until the well's screen shows and its letters take clicks.
testing::AssertionResult waitForWellInput(GameDriver& game);
// Clicks the letter tile of the well on show (upper case).
testing::AssertionResult clickWellLetter(GameDriver& game, char letter);
// Steps (at least once) until the word's fades are over and the letters take clicks again, then two
// frames more.
testing::AssertionResult waitForWellQuiet(GameDriver& game);
// Each letter clicked and its fades stepped past.
testing::AssertionResult spellOnWell(GameDriver& game, const std::string& text);
}
