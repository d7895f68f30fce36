#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace StoryMoves
{
// From the graveyard's altar just clicked to the potion mixed, poured, tied with the red string and
// left, back in the graveyard taking input; any progress saved before is played on. The graveyard ash
// and the holy water still standing on the side table are clicked into the inventory first. Carried:
// the poisoned apple, the empty bottle (unless the loa holds them) and the red string.
testing::AssertionResult solveBanishSpirits(GameDriver& game);
}
