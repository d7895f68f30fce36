/*
 * Solves the window cleaning minigame by looking at the control state each frame and answering it.
 * Idle leads to taking the bowl or the sponge from the strip, ApplyMixtureAnywhere to a click on
 * the table, and Apply to cleanWindowSection on the first greasy section. Once the record is
 * solved and the game sits in Idle or Apply, it leaves the puzzle. The driver's frame time is set
 * to a tenth of a second for the whole loop and restored on every way out.
 */
#include "support/story/WindowCleaningMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/minigames/window_cleaning/Apply.h"
#include "game/minigames/window_cleaning/Cleaning.h"
#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"
#include "game/minigames/window_cleaning/WindowCleaningRecord.h"

#include <utility>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::WindowCleaningStates::ControlStates;
namespace WindowRecord = Gamecore::Minigames::Puzzles::WindowCleaning;

// The middle of the window cleaning's scene object of that name, (-1, -1) when it has none.
std::pair<int, int> windowObjectCentre(GameDriver& game, const std::string& name)
{
    const FsmStates::MinigameWindowCleaning* window = game.state<FsmStates::MinigameWindowCleaning>();
    const SceneObject2d* object = window ? window->findObject(Name<SceneNode>(name)) : nullptr;
    return object ? GameDriver::centreOf(*object) : std::make_pair(-1, -1);
}

bool windowSpongeHeld(GameDriver& game, const Name<Gamecore::InventoryObject>& sponge)
{
    // True only while the Apply state holds an item that matches the given name.
    const Apply* apply = game.state<Apply>();
    return apply && apply->getItem() && apply->getItem()->matches(sponge);
}
}

bool cleanWindowSection(GameDriver& game, int column, int row)
{
    if (!gameData || !game.state<FsmStates::MinigameWindowCleaning>())
        return false;
    // A dry sponge is wetted first with a click on the bowl, and two frames let the swap happen.
    if (windowSpongeHeld(game, MinigameSceneNames::windowCleaningSponge))
    {
        const std::pair<int, int> bowl = windowObjectCentre(game, "cleaning_mixture");
        game.click(bowl.first, bowl.second);
        game.step(2);
    }
    // If the wet sponge is not on the cursor after that, the section is not touched.
    if (!windowSpongeHeld(game, MinigameSceneNames::windowCleaningSpongeWet))
        return false;
    const std::pair<int, int> at = windowObjectCentre(game, WindowRecord::sectionObjectName(column, row));
    game.moveMouse(at.first, at.second);
    game.leftDown(at.first, at.second);
    game.step();
    // The pointer swings 3 pixels either side each frame while the Cleaning state lasts, with at
    // most 200 frames of rubbing.
    for (int frame = 0; frame < 200 && game.state<FsmStates::WindowCleaningStates::ControlStates::Cleaning>(); ++frame)
    {
        game.moveMouse(at.first + (frame % 2 == 0 ? 3 : -3), at.second);
        game.step();
    }
    game.leftUp(at.first + 3, at.second);
    // Success means the sponge is back in Apply or the whole window is solved, within 120 frames
    // of the release.
    for (int frame = 0; frame < 120; ++frame)
    {
        game.step();
        if (game.state<Apply>() || gameData->windowCleaning->solved)
            return true;
    }
    return false;
}

testing::AssertionResult solveWindowCleaning(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameWindowCleaning>(120))
        return testing::AssertionFailure() << "window cleaning: the minigame did not open";
    if (!gameData)
        return testing::AssertionFailure() << "window cleaning: no game data";
    // Held by reference, so the solved, bowlPlaced and dirty values read in the loop reflect each
    // frame's changes.
    const auto& record = *gameData->windowCleaning;
    const Gamecore::Inventory& inventory = *gameData->inventory;
    // Ten frames a second: every frame still moves the sponge well within the time that counts as moving.
    const double frameTime = game.frameTime;
    game.frameTime = 0.1;
    testing::AssertionResult result = testing::AssertionFailure() << "window cleaning: not clean in time";
    for (unsigned frame = 0; frame < 2000; ++frame)
    {
        const FsmStates::MinigameWindowCleaning* window = game.state<FsmStates::MinigameWindowCleaning>();
        if (!window)
        {
            result = testing::AssertionFailure() << "window cleaning: left before the window was clean";
            break;
        }
        // Leaves only from Idle or Apply, so an effect still playing in another state is not
        // interrupted.
        if (record.solved && (game.state<Idle>() || game.state<Apply>()))
        {
            game.frameTime = frameTime;
            game.step(2);
            return leavePuzzle(game, location, "window cleaning");
        }
        if (game.state<ApplyMixtureAnywhere>())
        {
            const std::pair<int, int> table = windowObjectCentre(game, "table");
            game.click(table.first, table.second);
            game.step(2);
            continue;
        }
        if (game.state<Idle>())
        {
            // The bowl comes first while it is not on the table. After that it is the wet sponge
            // if it is carried, otherwise the dry one.
            const Name<Gamecore::InventoryObject>& wanted =
                !record.bowlPlaced ? MinigameSceneNames::windowCleaningMixture
                : inventory.isCarried(MinigameSceneNames::windowCleaningSpongeWet)
                    ? MinigameSceneNames::windowCleaningSpongeWet
                    : MinigameSceneNames::windowCleaningSponge;
            const testing::AssertionResult taken = takeCarried(game, wanted.str(), "window cleaning");
            if (!taken)
            {
                result = taken;
                break;
            }
            continue;
        }
        if (game.state<Apply>())
        {
            // The topmost greasy section of a column: cleaning it never greases a section above.
            int column = -1;
            int row = 0;
            // Rows are the outer loop, so the topmost dirty row wins, and within it the leftmost
            // column. dirty is indexed [column][row].
            for (int r = 0; r < WindowRecord::rows && column < 0; ++r)
                for (int c = 0; c < WindowRecord::columns && column < 0; ++c)
                    if (record.dirty[c][r])
                    {
                        column = c;
                        row = r;
                    }
            // An Apply state with no dirty section left also ends as a failure, reported with
            // column -1.
            if (column < 0 || !cleanWindowSection(game, column, row))
            {
                result = testing::AssertionFailure() << "window cleaning: section " << column << "," << row
                                                     << " was not rubbed clean";
                break;
            }
            continue;
        }
        // Any other state, such as Cleaning or an effect, just gets a frame.
        game.step();
    }
    game.frameTime = frameTime;
    return result;
}
}
