#pragma once

// What every minigame's solving moves share: where the player came from, the way back to it, the
// carried objects taken from the inventory strip, clicks on a minigame's scene objects and the sounds a
// minigame waits for.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

class SceneObject2d;
namespace FsmStates
{
class MinigameFrame;
}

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
// Where a click reaches the minigame's scene object: its middle, or where its middle is clear (the
// picture's alpha), the nearest point out from there that the minigame picks as the object; the middle
// when none is.
std::pair<int, int> puzzleObjectPoint(const FsmStates::MinigameFrame& puzzle, const SceneObject2d& object);
// Clicks the minigame's visible scene object of that name where it takes the click; false, without a
// click, when the layout lacks it or it is hidden.
bool clickPuzzleObject(GameDriver& game, const FsmStates::MinigameFrame& puzzle, const std::string& name);
// Ends every sound the test holds that plays now, as if it had run out: a minigame that waits for the
// end of a sound it plays goes on at once when the helper holds that sound.
void endPuzzleSounds(GameDriver& game);
}
