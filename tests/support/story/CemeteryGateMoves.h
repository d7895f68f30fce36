#pragma once

// The cemetery gate solved as a player does: each block clicked on until it shows its phrase letter.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace StoryMoves
{
// From the gate's entry just clicked (nothing carried is needed): every block that does not show its
// phrase letter turned on to it, whatever the blocks showed (a gate left half done), the finish waited
// for, then the exit arrow, back in the location in Normal.
testing::AssertionResult solveCemeteryGate(GameDriver& game);
// From the gate's entry just clicked: some of the wrong blocks turned to their letters (two, and
// always one left wrong), then the exit arrow, back in the location in Normal. Fails on a gate that has
// fewer than two wrong blocks.
testing::AssertionResult halfSolveCemeteryGate(GameDriver& game);

// Steps until the gate's screen shows and its blocks take clicks.
testing::AssertionResult waitForGateInput(GameDriver& game);
// Clicks block i (0 for "block_01") of the gate on show.
testing::AssertionResult clickGateBlock(GameDriver& game, std::size_t i);
// Steps until the block's turn under way is over.
testing::AssertionResult waitForGateTurn(GameDriver& game);
// Block i turned on to its phrase letter, a click and its turn at a time; the gate stays on show.
testing::AssertionResult turnGateBlockToPhrase(GameDriver& game, std::size_t i);
// From the gate's entry just clicked: every wrong block but the last one turned to its letter, the
// gate left on show (nothing turned when a single block is wrong); the last block's turn then solves it.
testing::AssertionResult turnGateBlocksButLast(GameDriver& game);
}
