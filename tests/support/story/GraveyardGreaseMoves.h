#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the mortar just clicked (the apothecary's mortar offers the potions in turn, each once the previous
// one is finished) to the potion mixed, taken and left, back in the apothecary taking input; any progress
// saved before is played on. Carried: the lard, the grave soil, the crow feather and the bowl (those the
// loa does not hold yet).
testing::AssertionResult solveGraveyardGrease(GameDriver& game);
}
