/*
 * Helpers shared by the story tests' minigame solvers. They read the current screen through the
 * driver's state lookups, turn scene objects into click points, and report each failure as a gtest
 * AssertionResult that names the puzzle. leavePuzzle clicks the exit arrow and then hands over to
 * waitForLocationAfterPuzzle, which steps frames until a location in Normal takes input.
 * takeCarried and clickPuzzleObject are the moves a solver makes inside a board. endPuzzleSounds
 * lets a board that waits on a held sound go on.
 */
#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cstdlib>

std::string StoryMoves::locationShown(const GameDriver& game)
{
    // The Location state and its current location may each be missing, for instance while a
    // minigame's own screen replaces the location; either case gives the empty string.
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    return screen && screen->getCurrentLocation() ? screen->getCurrentLocation()->name : std::string();
}

testing::AssertionResult StoryMoves::waitForLocationAfterPuzzle(GameDriver& game, const std::string& location,
                                                                const char* puzzle, unsigned frames)
{
    // A named location is left to the driver's own wait; the empty name accepts any location,
    // which the loop below looks for.
    if (!location.empty())
    {
        if (game.waitForLocation(location, frames))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << puzzle << ": the way back did not lead to the location \"" << location
                                           << "\" in Normal (now \"" << locationShown(game) << "\")";
    }
    // The loop checks frames + 1 times and steps between checks, so with frames = 600 it runs at
    // most 600 frames before it fails.
    for (unsigned frame = 0; frame <= frames; ++frame)
    {
        // Ready means there is no minigame frame, some location is on show and its Normal mode is
        // on; the driver then waits for that location by name with a fresh budget of the same
        // number of frames.
        if (!game.state<FsmStates::MinigameFrame>() && !locationShown(game).empty() &&
            game.state<FsmStates::LocationStates::Normal>())
            return game.waitForLocation(locationShown(game), frames)
                       ? testing::AssertionSuccess()
                       : testing::AssertionFailure() << puzzle << ": the location did not take input";
        if (frame < frames)
            game.step();
    }
    return testing::AssertionFailure() << puzzle << ": no location in Normal after leaving";
}

testing::AssertionResult StoryMoves::leavePuzzle(GameDriver& game, const std::string& location, const char* puzzle)
{
    const FsmStates::MinigameFrame* frame = game.state<FsmStates::MinigameFrame>();
    // Only a MinigameFrame screen is searched for the exit arrow; on any other screen this fails
    // without a click.
    const SceneObject2d* arrow = frame ? frame->findObject(FsmStates::MinigameFrame::exitObject()) : nullptr;
    if (!arrow)
        return testing::AssertionFailure() << puzzle << ": no exit arrow to leave by";
    game.clickOn(*arrow);
    game.step(3);
    return waitForLocationAfterPuzzle(game, location, puzzle);
}

testing::AssertionResult StoryMoves::takeCarried(GameDriver& game, const std::string& item, const char* puzzle)
{
    const Name<Gamecore::InventoryObject> name(item);
    // An object that is not carried fails at once, so the loop below only waits out an object that
    // is carried but whose slot does not take it yet.
    if (!gameData || !gameData->inventory->isCarried(name))
        return testing::AssertionFailure() << puzzle << ": \"" << item << "\" is not carried";
    // Each of the 300 tries is one frame apart; a successful take is followed by three frames
    // before returning.
    for (unsigned frame = 0; frame < 300; ++frame)
    {
        if (game.takeFromInventory(name))
        {
            game.step(3);
            return testing::AssertionSuccess();
        }
        game.step();
    }
    return testing::AssertionFailure() << puzzle << ": \"" << item << "\" could not be taken from the strip";
}

std::pair<int, int> StoryMoves::puzzleObjectPoint(const FsmStates::MinigameFrame& puzzle, const SceneObject2d& object)
{
    // The middle is tried first and returned when the minigame picks exactly this object there.
    const std::pair<int, int> centre = GameDriver::centreOf(object);
    if (puzzle.pick(centre.first, centre.second) == &object)
        return centre;
    // A picture clear in its middle (a ring, a half of one): the nearest point out from the middle where
    // the object takes the click.
    const float scale = object.getScale() * object.getFrameScale();
    const int halfWidth = static_cast<int>(object.getWidth() * scale * 0.5f);
    const int halfHeight = static_cast<int>(object.getHeight() * scale * 0.5f);
    for (int reach = 4; reach <= std::max(halfWidth, halfHeight); reach += 4)
        for (int dy = -std::min(reach, halfHeight); dy <= std::min(reach, halfHeight); dy += 4)
            for (int dx = -std::min(reach, halfWidth); dx <= std::min(reach, halfWidth); dx += 4)
                if ((std::abs(dx) >= reach - 3 || std::abs(dy) >= reach - 3) &&
                    puzzle.pick(centre.first + dx, centre.second + dy) == &object)
                    return {centre.first + dx, centre.second + dy};
    // When no point picks the object, the middle is returned anyway, and a click there may reach
    // some other object.
    return centre;
}

bool StoryMoves::clickPuzzleObject(GameDriver& game, const FsmStates::MinigameFrame& puzzle, const std::string& name)
{
    const SceneObject2d* object = puzzle.findObject(Name<SceneNode>(name));
    // A missing or hidden object gives false before any click is made.
    if (!object || !object->isVisible())
        return false;
    const std::pair<int, int> at = puzzleObjectPoint(puzzle, *object);
    game.click(at.first, at.second);
    return true;
}

void StoryMoves::endPuzzleSounds(GameDriver& game)
{
    for (const std::string& name : game.heldSounds())
        game.endSound(name);
}
