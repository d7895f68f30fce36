#pragma once

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The moves of the mortar minigames (the three simple potions at the apothecary's mortar and banish
// spirits), as a player makes them: objects taken from the inventory strip and laid on the loa, the
// ingredients clicked into the mortar, the pestle turned round it, the mixture poured. Every point is
// read from the minigame on show (its configuration and scene); each move fails, without a click,
// when no mortar minigame shows.
namespace StoryMoves
{
// Takes the carried object from the inventory strip (scrolling it into view) and clicks the point.
testing::AssertionResult layOnLoa(GameDriver& game, const std::string& item, std::pair<int, int> point);
// Clicks the object of that name lying on the loa, then the mortar.
testing::AssertionResult putIntoMortar(GameDriver& game, const std::string& inLoa);
// The pestle turned once round the mortar's middle in 30-degree steps, one move a frame, clockwise on
// screen or counter-clockwise; with `press` it is first taken at its start. The button stays down.
testing::AssertionResult stirPestle(GameDriver& game, bool clockwise, bool press);
// Lets go of the pestle where the pointer is.
void releasePestle(GameDriver& game);
// The pestle stirred as a hand stirs it: pressed `grip` pixels off the middle of the pestle on show, then
// the pointer led round the middle of the mortar on show (not round the grip) at `radius`, from the
// grip's side of it, one full turn per circle in the given directions (true: clockwise on screen),
// `degreesPerFrame` a frame; then let go.
testing::AssertionResult stirByHand(GameDriver& game, const std::vector<bool>& clockwise, std::pair<int, int> grip,
                                    int radius, double degreesPerFrame);
// The same stirring in real time, `secondsPerTurn` a turn: the pointer's messages as a real pointer sends
// them, played into the game window frame by frame at the driver's frame time (GameDriver::play).
testing::AssertionResult stirInTime(GameDriver& game, const std::vector<bool>& clockwise, std::pair<int, int> grip,
                                    int radius, double secondsPerTurn);

// Plays the mortar minigame on show to its end from its saved progress, whatever step it stands at:
// the ingredients still off the loa laid from the strip onto free slots, the bottle onto its slot, each
// unmixed round's ingredients into the mortar in their order and its circles stirred, the mixture
// poured, the full bottle tied with `tieItem` from the strip when one is given (banish spirits' red
// string) and taken, then the way out; back in the location, taking input. `name` starts the failure
// messages. Ingredients standing on a side table are the caller's to take first.
testing::AssertionResult finishMortar(GameDriver& game, const std::string& name, const std::string& tieItem = "");
}
