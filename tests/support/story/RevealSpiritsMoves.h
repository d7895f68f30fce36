#pragma once

// The reveal-spirits mode played as a player does: the lantern put to the trampled ground, then the
// pointer swept over each spirit's place until every spirit shows.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace StoryMoves
{
// In a location with "reveal_spot" in Normal, the lantern carried: enterRevealSpirits (unless the mode
// is on already), every spirit of the mode revealed, the mode left by itself, back in the location in
// Normal.
testing::AssertionResult revealSpirits(GameDriver& game);
// The lantern taken from the inventory strip and put on "reveal_spot"; when the spot's script starts
// the sweep on a plain click instead, the spot clicked. Ends in the mode.
testing::AssertionResult enterRevealSpirits(GameDriver& game);
// In the mode: the pointer swept to and fro over the spirit's mask ("<spirit>_mask") until the spirit
// (an object of the location) is fully visible.
testing::AssertionResult revealSpirit(GameDriver& game, const std::string& spirit);
}
