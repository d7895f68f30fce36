#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the mortar just clicked, once graveyard grease is finished, to the potion mixed, taken and left,
// back in the apothecary taking input; any progress saved before is played on. Carried: the moonwater,
// the salt and the tin can (those the loa does not hold yet).
testing::AssertionResult solveSpiritRevealingMixture(GameDriver& game);
}
