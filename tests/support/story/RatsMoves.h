#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// Drives the rats out of the cellar from its "mg_rats" just clicked: from the mirrors' positions and the
// rats still there, the shortest row of mirror turns that leads the light onto every rat left is worked
// out, and its first turn clicked, again and again until the last rat has fled; the finish waited out,
// then "exit" back to the location, which takes input again. Nothing needs to be carried.
testing::AssertionResult solveRats(GameDriver& game);
// One move of solveRats: once the rats' screen takes input (waited for at most 120 frames), the first
// mirror turn of a shortest way to every rat fled is clicked; no frame runs after the click. Called
// with one rat left, it is the winning turn, and solveRats then waits out the finish and leaves.
testing::AssertionResult turnRatsMirror(GameDriver& game);
}
