#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

std::string StoryMoves::locationShown(const GameDriver& game)
{
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    return screen && screen->getCurrentLocation() ? screen->getCurrentLocation()->name : std::string();
}

testing::AssertionResult StoryMoves::waitForLocationAfterPuzzle(GameDriver& game, const std::string& location,
                                                                const char* puzzle, unsigned frames)
{
    if (!location.empty())
    {
        if (game.waitForLocation(location, frames))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << puzzle << ": the way back did not lead to the location \"" << location
                                           << "\" in Normal (now \"" << locationShown(game) << "\")";
    }
    for (unsigned frame = 0; frame <= frames; ++frame)
    {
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
    if (!gameData || !gameData->inventory->isCarried(name))
        return testing::AssertionFailure() << puzzle << ": \"" << item << "\" is not carried";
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
