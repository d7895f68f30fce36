#pragma once

// What the solving moves of the minigames and scenes share: where the player came from, the waits for a
// minigame's input and for the way back to a location, the carried objects taken from the inventory
// strip, clicks on a minigame's scene objects and the sounds a minigame waits for.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

class SceneObject2d;
namespace FsmStates
{
class MinigameFrame;
}

namespace StoryMoves
{
// The name of the location on show, "" when none shows (a minigame's screen replaces it).
std::string locationShown(const GameDriver& game);
// Steps, shutting the books that open meanwhile, until no minigame's screen shows and a location (or
// inset) shows and takes input (`FsmStates::LocationStates::Normal`, the books shut); the location of
// that name unless `location` is empty. The failure names the step `what`.
testing::AssertionResult waitForLocationAfterPuzzle(GameDriver& game, const std::string& location,
                                                    const std::string& what, unsigned frames = 600);
// Clicks the minigame's "exit" arrow, then waits as waitForLocationAfterPuzzle does.
testing::AssertionResult leavePuzzle(GameDriver& game, const std::string& location, const std::string& puzzle);
// Steps until the minigame `Top` shows, is not busy rebuilding its view and its control rests in `Idle`:
// its clicks are taken. `what` names what takes them in the failure ("blocked well: its letters").
template <class Top, class Idle>
testing::AssertionResult waitForPuzzleInput(GameDriver& game, const std::string& what, unsigned frames = 120)
{
    for (unsigned frame = 0; frame < frames; ++frame)
    {
        const Top* top = game.state<Top>();
        if (top && !top->busy && game.state<Idle>())
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << what << " took no clicks within " << frames << " frames"
                                       << (game.state<Top>() ? "" : " (the minigame did not open)");
}
// Steps until no object taken flies into the HUD's inventory strip any more (at once when no HUD shows).
testing::AssertionResult waitForInventoryFlights(GameDriver& game, const std::string& what, unsigned frames = 300);
// Takes the carried object from the strip with a click on its slot, then `settle` frames; an object
// handed over a moment ago is waited for while it flies into the strip (at most 300 frames). The
// failure names the step `what`.
testing::AssertionResult takeCarried(GameDriver& game, const std::string& item, const std::string& what,
                                     unsigned settle = 3);
// Where a click reaches the minigame's scene object: its middle, or where its middle is clear (the
// picture's alpha), the nearest point out from there that the minigame picks as the object; the middle
// when none is.
std::pair<int, int> puzzleObjectPoint(const FsmStates::MinigameFrame& puzzle, const SceneObject2d& object);
// Clicks the minigame's visible scene object of that name where it takes the click; false, without a
// click, when the layout lacks it or it is hidden.
bool clickPuzzleObject(GameDriver& game, const FsmStates::MinigameFrame& puzzle, const std::string& name);
// Ends every sound the test holds that plays now, as if it had run out: a minigame that waits for the
// end of a sound it plays goes on at once when the helper holds that sound.
void endPuzzleSounds(GameDriver& game);
}
