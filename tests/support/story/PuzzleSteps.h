#pragma once

// What every minigame's solving moves share: where the player came from, the way back to it, and the
// carried objects taken from the inventory strip.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace StoryMoves
{
// The name of the location on show, "" when none shows (a minigame's screen replaces it).
std::string locationShown(const GameDriver& game);
// Steps until the minigame's screen is gone and a location shows and takes input, shutting the books
// that open meanwhile; the location of that name unless `location` is empty.
testing::AssertionResult waitForLocationAfterPuzzle(GameDriver& game, const std::string& location,
                                                    const char* puzzle, unsigned frames = 600);
// Clicks the minigame's "exit" arrow, then waits as waitForLocationAfterPuzzle does.
testing::AssertionResult leavePuzzle(GameDriver& game, const std::string& location, const char* puzzle);
// Takes the carried object from the strip with a click on its slot, then three frames; an object handed
// over a moment ago is waited for while it flies into the strip (at most 300 frames).
testing::AssertionResult takeCarried(GameDriver& game, const std::string& item, const char* puzzle);
}
