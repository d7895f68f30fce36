#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

// Waits the story's helpers share.
namespace StoryMoves
{
// Steps, shutting the books that open meanwhile, until a location (or inset) shows and takes input
// (`FsmStates::LocationStates::Normal`); the failure names the step `what`.
testing::AssertionResult waitForNormal(GameDriver& game, const std::string& what, unsigned frames = 600);
// Steps until no object taken flies into the HUD's inventory strip any more (at once when no HUD shows).
testing::AssertionResult waitForInventoryFlights(GameDriver& game, const std::string& what, unsigned frames = 300);
}
