#include "support/story/RevealSpiritsMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/core/NameHash.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Inventory.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"

#include <algorithm>
#include <vector>

namespace
{
typedef FsmStates::LocationStates::RevealSpirits RevealMode;

const RevealMode* revealModeOn(const GameDriver& game)
{
    return game.state<RevealMode>();
}

bool runUntilRevealMode(GameDriver& game, unsigned frames)
{
    for (unsigned frame = 0; frame < frames && !revealModeOn(game); ++frame)
        game.step();
    return revealModeOn(game) != nullptr;
}

// The scene object of the location on show with that name (the last part of its full name).
SceneObject2d* revealSceneObject(const GameDriver& game, const std::string& name)
{
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    const Gamecore::Location* location = screen ? screen->getCurrentLocation() : nullptr;
    Gamecore::Object* object = location ? location->findObject(nameHashString(name.c_str())) : nullptr;
    return object ? screen->findObjectNode(object) : nullptr;
}

// The pointer to and fro over the mask, a frame a move, until the spirit shows.
testing::AssertionResult sweepOverMask(GameDriver& game, const SceneObject2d& spirit, const SceneObject2d& mask)
{
    const std::pair<int, int> at = GameDriver::centreOf(mask);
    for (unsigned k = 0; k < 300 && spirit.getAlpha() < 1.0f && revealModeOn(game); ++k)
    {
        game.moveMouse(at.first + static_cast<int>(k % 2) * 4, at.second);
        game.step();
    }
    if (spirit.getAlpha() < 1.0f)
        return testing::AssertionFailure() << "reveal spirits: \"" << spirit.getNameText()
                                           << "\" did not show after the sweep"
                                           << (revealModeOn(game) ? "" : " (the mode ended)");
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::enterRevealSpirits(GameDriver& game)
{
    const testing::AssertionResult taken = takeCarried(game, "lantern", "reveal spirits", 2);
    if (!taken)
        return taken;
    if (!game.clickLocationObject("reveal_spot"))
        return testing::AssertionFailure() << "reveal spirits: no \"reveal_spot\" to put the lantern on";
    // A script that takes the lantern asks for the mode as the lantern goes back: a frame or two.
    if (runUntilRevealMode(game, 3))
        return testing::AssertionSuccess();
    // The spot's script may start the sweep on a click of its own; the lantern went back meanwhile.
    for (unsigned frame = 0; frame < 60 && !game.state<FsmStates::LocationStates::Normal>(); ++frame)
        game.step();
    if (!game.clickLocationObject("reveal_spot"))
        return testing::AssertionFailure() << "reveal spirits: \"reveal_spot\" gone after the lantern";
    if (!runUntilRevealMode(game, 10))
        return testing::AssertionFailure() << "reveal spirits: neither the lantern nor a click on \"reveal_spot\""
                                              " started the sweep";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::revealSpirit(GameDriver& game, const std::string& spirit)
{
    SceneObject2d* shown = revealSceneObject(game, spirit);
    const SceneObject2d* mask = revealSceneObject(game, spirit + "_mask");
    if (!shown || !mask)
        return testing::AssertionFailure() << "reveal spirits: no spirit \"" << spirit << "\" with its mask";
    return sweepOverMask(game, *shown, *mask);
}

testing::AssertionResult StoryMoves::revealSpirits(GameDriver& game)
{
    const std::string location = locationShown(game);
    if (!revealModeOn(game))
    {
        const testing::AssertionResult entered = enterRevealSpirits(game);
        if (!entered)
            return entered;
    }
    // The mode drops each spirit from its list once it shows, and ends after the last.
    for (unsigned spirits = 0; revealModeOn(game); ++spirits)
    {
        const std::vector<RevealMode::Pair>& left = revealModeOn(game)->getSpirits();
        if (left.empty() || spirits > 20)
            return testing::AssertionFailure() << "reveal spirits: the mode stays on with no spirit left to find";
        // A spirit already shown (found in an earlier sweep) leaves the list at the mode's first step
        // after the pointer moves: the pointer is moved on, and the first hidden one is swept.
        const auto hidden = std::find_if(left.begin(), left.end(),
                                         [](const RevealMode::Pair& pair) { return pair.first->getAlpha() < 1.0f; });
        if (hidden == left.end())
        {
            game.moveMouse(game.mouseX() + 1, game.mouseY());
            game.step();
            continue;
        }
        // The pair goes from the list in the frame after its spirit shows: the objects, not the entry.
        const SceneObject2d& spirit = *hidden->first;
        const SceneObject2d& mask = *hidden->second;
        const testing::AssertionResult revealed = sweepOverMask(game, spirit, mask);
        if (!revealed)
            return revealed;
        game.step();
    }
    // The mode's exit posts its script and the lantern's return for the next frames.
    game.step(3);
    return waitForLocationAfterPuzzle(game, location, "reveal spirits");
}
