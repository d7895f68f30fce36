#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The voodoo doll on the apothecary's shelf: its moves and its whole solution.
namespace StoryMoves
{
// Takes the carried ingredient from the inventory strip and drops it with a click at the point of the
// doll on show.
testing::AssertionResult layOnDoll(GameDriver& game, const std::string& item, std::pair<int, int> point);
// Steps until no effect of the doll plays.
testing::AssertionResult waitForDollEffects(GameDriver& game);

// From the shelf's small doll just clicked to the doll finished and the way out, back on the shelf
// taking input. It plays on from the saved progress: the ingredients not on the doll yet taken from the
// strip, the central one into the middle and each other onto a free side slot, then those on the doll
// clicked into the middle in their order, every effect waited out. Carried: the ingredients not on the
// doll yet (the sample's sticks, twine and moss, taken from the shelf).
testing::AssertionResult solveVoodooDoll(GameDriver& game);
}
