#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cstdint>

// The cabinet of the apothecary: its moves and its whole solution.
namespace StoryMoves
{
// Clicks the item's object in the cabinet on show (item i, wherever it stands); false, without a click,
// when the cabinet does not show it.
testing::AssertionResult clickSortItem(GameDriver& game, std::uint32_t item);
// Clicks the shelf's object (shelf s, the home of item s).
testing::AssertionResult clickSortShelf(GameDriver& game, std::uint32_t shelf);
// Steps until the swap under way is over and the cabinet takes input again.
testing::AssertionResult waitForSortSwap(GameDriver& game);

// From the apothecary's cabinet just clicked to the cabinet sorted, its reward taken and the way out,
// back in the apothecary taking input. It plays on the arrangement as it stands (a cabinet left half
// sorted included): every missing item not yet on a shelf taken from the strip onto an empty shelf,
// then each shelf in turn given its own item by selecting the item on it and clicking its own, then
// every reward clicked. Carried: the missing items not on a shelf yet (the sample's first click on the
// cabinet hands the toad oil over).
testing::AssertionResult solveSortApothecaryItems(GameDriver& game);
}
