#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

class SceneObject2d;
namespace FsmStates
{
class MinigameFrame;
}

// Steps the solve helpers of the puzzles share: clicks on a puzzle's scene objects, the held sounds
// ended as they come, and the way back out into the location.
namespace StoryMoves
{
// The name of the location on show, "" when none shows.
std::string puzzleShownLocation(GameDriver& game);
// Where a click reaches the puzzle's scene object: its middle, or where its middle is clear (the
// picture's alpha), the nearest point out from there that the puzzle picks as the object; the middle
// when none is.
std::pair<int, int> puzzleObjectPoint(const FsmStates::MinigameFrame& puzzle, const SceneObject2d& object);
// Clicks the puzzle's visible scene object of that name where it takes the click; false, without a
// click, when the layout lacks it or it is hidden.
bool clickPuzzleObject(GameDriver& game, const FsmStates::MinigameFrame& puzzle, const std::string& name);
// Ends every sound the test holds that plays now, as if it had run out.
void endPuzzleSounds(GameDriver& game);
// Ends the held sounds, clicks the puzzle's "exit" and waits until the location shows and takes input
// again.
testing::AssertionResult leavePuzzle(GameDriver& game, const FsmStates::MinigameFrame& puzzle,
                                     const std::string& location, const std::string& what);
}
