#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace StoryMoves
{
// Spells the board's phrase and takes its reward, from the hall's "mg_ouiji_board" just clicked: the
// planchette is sent to the tile of each letter still missing after those spelled so far (a board
// left half spelled goes on), the opening waited out, then the emptied board clicked, which leaves into
// the location; it returns once the location takes input. An opened board (a skip) is only clicked.
// Nothing needs to be carried.
testing::AssertionResult solveOuijiBoard(GameDriver& game);

// Clicks the board's object of that name (a letter's tile "smb001"..., "yes", "no", "goodbye") and
// steps until the planchette has arrived and the board rests again; the frames it took, or -1 when it
// never came back (or the board has no such object).
int glideOuijiPlanchette(GameDriver& game, const std::string& object);
}
