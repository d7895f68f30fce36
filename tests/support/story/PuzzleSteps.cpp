#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/Location.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/location/Location.h"

#include <algorithm>
#include <cstdlib>

namespace StoryMoves
{
std::string puzzleShownLocation(GameDriver& game)
{
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    return screen && screen->getCurrentLocation() ? screen->getCurrentLocation()->name : std::string();
}

std::pair<int, int> puzzleObjectPoint(const FsmStates::MinigameFrame& puzzle, const SceneObject2d& object)
{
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
    return centre;
}

bool clickPuzzleObject(GameDriver& game, const FsmStates::MinigameFrame& puzzle, const std::string& name)
{
    const SceneObject2d* object = puzzle.findObject(Name<SceneNode>(name));
    if (!object || !object->isVisible())
        return false;
    const std::pair<int, int> at = puzzleObjectPoint(puzzle, *object);
    game.click(at.first, at.second);
    return true;
}

void endPuzzleSounds(GameDriver& game)
{
    for (const std::string& name : game.heldSounds())
        game.endSound(name);
}

testing::AssertionResult leavePuzzle(GameDriver& game, const FsmStates::MinigameFrame& puzzle,
                                     const std::string& location, const std::string& what)
{
    endPuzzleSounds(game);
    if (!clickPuzzleObject(game, puzzle, FsmStates::MinigameFrame::exitObject().str()))
        return testing::AssertionFailure() << what << ": no exit to click";
    if (!game.waitForLocation(location))
        return testing::AssertionFailure() << what << ": the exit did not lead back to the " << location;
    return testing::AssertionSuccess();
}
}
