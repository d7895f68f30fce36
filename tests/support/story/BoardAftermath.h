#pragma once

// What a finished puzzle leaves for the player, and how a skipped or interrupted one compares with a
// solved one.

#include "support/ReadbackFrame.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// What a finished puzzle leaves, back in its location and, where it can be entered again, on its board.
struct Aftermath
{
    // The location just after the way back, its text message put away.
    ReadbackFrame location;
    // The strip and the items taken, as the profile saves them.
    std::string inventory;
    // What the player sees and can use of the objects of the location and of its inset, one line each.
    std::vector<std::string> locationObjects;
    // The things the finish used up or left of no more use that the strip still holds, or that what gives
    // them hands over afterwards, one line each; empty when none.
    std::string usedUpKept;
    bool enteredAgain = false;
    // The board entered again, at rest, and its saved progress then.
    ReadbackFrame board;
    std::string boardRecord;
    // What clicks on the board entered again changed, one line each; empty when nothing.
    std::string changedByClicks;
};

// Pixels that differ by more than a rounding in any colour, but for those of what moves on every screen
// whatever the puzzle (the hint bottle's bubbles, the pointer's sparkles where the pointer is put aside).
std::size_t differingPixels(const ReadbackFrame& a, const ReadbackFrame& b);

// Where the HUD's inventory strip begins, its labels and its closed part included: it takes the clicks
// that fall on it, and its labels and sparkles fade at their own pace.
constexpr int hudStripTop = 660;

// A board that shows one more piece, mark or light differs in far more pixels than this; the boards'
// own slow motions (a flicker, a sway) stay below it.
constexpr std::size_t boardTolerance = 300;

// The aftermath of `way` ("skipped on entry", ...) is the solved one: the same location, strip and
// board, the board entered again as after a solve, drawn and saved alike. A puzzle that many boards
// solve (the rats flee from whatever last turn of the mirrors frees them) is not held to the one its
// solve left, nor one whose saved board keeps how it was solved to the record its solve left.
testing::AssertionResult leftAsSolved(const char* way, const Aftermath& solved, const Aftermath& other,
                                      bool oneSolvedBoard = true, bool oneSolvedRecord = true);
