#pragma once

// The voodoo circle solved as a player does, in one visit once its spell is known: the circle cleared
// (the garbage pushed aside, the moss and the items lying in it taken), its chalk shapes drawn along
// their outlines, the spell items carried from the inventory strip to their slots, the doll last into
// the middle, whose final effect finishes it and leads back to the location.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace StoryMoves
{
// From the ring's entry just clicked, carrying the chalk (while a shape is undrawn) and every spell item
// that comes from the inventory and is not placed yet (the sample's: the doll and the candle; the
// sample's ring hands the chalk over and teaches the spell at its first click). When the circle does not
// know its spell yet, it is left through "exit" and the location's "mg_voodoo_circle" clicked once more.
// Whatever was done before stays done. Ends back in the location in Normal, the circle solved.
testing::AssertionResult solveVoodooCircle(GameDriver& game);

// Steps until the circle's screen shows and takes clicks.
testing::AssertionResult waitForCircleInput(GameDriver& game);
// The garbage, the moss and the spell items lying in the circle clicked, those left.
testing::AssertionResult clearVoodooCircle(GameDriver& game);
// The chalk taken from the strip (unless it is on the cursor already) and every undrawn shape drawn
// with strokes along its control points; ends when the chalk is used up and the circle takes clicks
// again.
testing::AssertionResult drawVoodooCircle(GameDriver& game);
// The carried spell item taken from the strip (waiting for it to land there) and put into its slot: the
// lowest free regular slot, or the central one for the doll.
testing::AssertionResult placeVoodooSpellItem(GameDriver& game, const std::string& item);
}
