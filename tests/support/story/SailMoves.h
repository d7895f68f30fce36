#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace StoryMoves
{
// Lays and sews the sail from the shore's "mg_sail" just clicked: each configured cloth whose pieces do
// not lie on the sail yet is taken from the inventory strip and dropped on it, each piece not in its
// place is turned upright with presses and dragged onto its place (pieces laid before stay), then the
// needle is taken and applied, the seam waited out (the frames run at half a second meanwhile) and the
// congratulation dialog closed with its "ok", which leads back to the location; it returns once the
// location takes input. Carried: the cloths not yet dropped ("cloth_a", "cloth_b" in the sample) and
// the needle.
testing::AssertionResult solveSail(GameDriver& game);

// The middle of piece i as drawn, turned with it; (-1, -1) without the sail or the piece.
std::pair<int, int> sailPieceCentre(GameDriver& game, std::size_t piece);
// Where the middle of piece i goes; (-1, -1) without the sail or the piece.
std::pair<int, int> sailPieceFinalCentre(GameDriver& game, std::size_t piece);
// Turns piece i upright with presses on its middle, then drags it onto its place; false when it is not
// in its place then.
bool laySailPiece(GameDriver& game, std::size_t piece);
// Takes the needle (the sail's sewing object) from the strip and applies it on the laid sail waiting to
// be sewn: the seam's countdown starts. No frame runs after the click, so that the seam's seconds are
// the caller's frames; solveSail goes on from there.
testing::AssertionResult sewSail(GameDriver& game);
}
