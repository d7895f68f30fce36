/*
 * Plays the leeches minigame. A blood orange is taken from the inventory and held over the table,
 * a leech that comes up is clicked to catch it, and the caught leech is put into the swamp. This
 * repeats until the leeches record in gameData reports the puzzle solved, and the roll is then
 * clicked to finish. Progress is judged from the record's thrown flags and from the
 * ApplyBloodOrange and ApplyLeech control states, so a puzzle entered with an orange or a leech
 * already held goes on from there. Each helper returns a gtest AssertionResult, and the callers
 * stop at the first failure.
 */
#include "support/story/LeechesMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/leeches/ApplyStates.h"
#include "game/minigames/leeches/Idle.h"
#include "game/minigames/leeches/LeechesRecord.h"
#include "game/minigames/leeches/MinigameLeeches.h"

#include <string>
#include <vector>

namespace
{
const char* const leechesPuzzle = "leeches";

const FsmStates::MinigameLeeches* leechesOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameLeeches>();
}

template <class State>
bool inLeeches(const GameDriver& game)
{
    // state_downcast finds the state if it is among the machine's active states.
    return game.machine().state_downcast<const State*>() != nullptr;
}

bool isLeechUp(const GameDriver& game, std::size_t i)
{
    const FsmStates::MinigameLeeches* top = leechesOnShow(game);
    const SceneObject2d* shown = top ? top->leechObject(i) : nullptr;
    // A leech counts as up only while its object is both visible and interactive.
    return shown && shown->isVisible() && shown->isInteractive();
}

testing::AssertionResult clickLeechesObject(GameDriver& game, const char* name)
{
    const FsmStates::MinigameLeeches* top = leechesOnShow(game);
    const SceneObject2d* shown = top ? top->findObject(Name<SceneNode>(name)) : nullptr;
    if (!shown)
        return testing::AssertionFailure() << "leeches: no \"" << name << "\" to click";
    game.clickOn(*shown);
    game.step(3);
    return testing::AssertionSuccess();
}
}

testing::AssertionResult StoryMoves::waitForLeechesInput(GameDriver& game)
{
    typedef FsmStates::LeechesPuzzleStates::ControlStates::Idle Idle;
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        if (leechesOnShow(game) && inLeeches<Idle>(game))
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << "leeches: the table took no clicks within 120 frames"
                                       << (leechesOnShow(game) ? "" : " (the minigame did not open)");
}

int StoryMoves::waitForLeechUp(GameDriver& game)
{
    // One entry per leech in the record; with no gameData there are none, and the wait just runs
    // out.
    const std::size_t leeches = gameData ? gameData->leeches->thrown.size() : 0;
    // Leeches already up at the start are noted, so only a leech that rises after the call counts.
    std::vector<bool> wasUp;
    for (std::size_t i = 0; i < leeches; ++i)
        wasUp.push_back(isLeechUp(game, i));
    int found = -1;
    // For example, leech 2 hidden at the start and up at frame 37 sets found to 2 and ends the
    // loop.
    for (int frame = 0; frame < 400 && found < 0; ++frame)
    {
        game.step();
        for (std::size_t i = 0; i < wasUp.size() && found < 0; ++i)
        {
            const bool now = isLeechUp(game, i);
            if (now && !wasUp[i])
                found = static_cast<int>(i);
            wasUp[i] = now;
        }
    }
    if (found >= 0)
        game.step(20);
    return found >= 0 && isLeechUp(game, static_cast<std::size_t>(found)) ? found : -1;
}

testing::AssertionResult StoryMoves::catchLeech(GameDriver& game)
{
    typedef FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange ApplyBloodOrange;
    typedef FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech ApplyLeech;
    // The orange step is skipped when an orange is already held.
    if (!inLeeches<ApplyBloodOrange>(game))
    {
        const Name<Gamecore::InventoryObject>* orange = nullptr;
        // The first orange in the minigame's list that is carried is the one used.
        for (const Name<Gamecore::InventoryObject>& candidate : FsmStates::MinigameLeeches::oranges())
            if (!orange && gameData->inventory->isCarried(candidate))
                orange = &candidate;
        if (!orange)
            return testing::AssertionFailure() << "leeches: no blood orange carried for the next leech";
        const testing::AssertionResult taken = takeCarried(game, orange->str(), leechesPuzzle);
        if (!taken)
            return taken;
        if (!inLeeches<ApplyBloodOrange>(game))
            return testing::AssertionFailure() << "leeches: \"" << orange->str()
                                               << "\" taken, yet not held over the table";
    }
    const int up = waitForLeechUp(game);
    if (up < 0)
        return testing::AssertionFailure() << "leeches: no leech came up within 400 frames";
    // The leech risen at index up is clicked while the orange is held.
    game.clickOn(*leechesOnShow(game)->leechObject(static_cast<std::size_t>(up)));
    game.step(3);
    // ApplyLeech shows the leech is now held.
    if (!inLeeches<ApplyLeech>(game))
        return testing::AssertionFailure() << "leeches: leech " << up << " clicked with the orange, yet not caught";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::throwLeech(GameDriver& game)
{
    typedef FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech ApplyLeech;
    // A leech already held is thrown without catching another.
    if (!inLeeches<ApplyLeech>(game))
    {
        const testing::AssertionResult caught = catchLeech(game);
        if (!caught)
            return caught;
    }
    // Copied before the click so the flags can be compared afterwards.
    const std::vector<bool> before = gameData->leeches->thrown;
    const testing::AssertionResult swamp = clickLeechesObject(game, "swamp");
    if (!swamp)
        return swamp;
    const std::vector<bool>& after = gameData->leeches->thrown;
    // Success as soon as any leech's flag turned from false to true.
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
        if (after[i] && !before[i])
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "leeches: the held leech put into the swamp, yet none more is thrown";
}

testing::AssertionResult StoryMoves::throwEveryLeech(GameDriver& game)
{
    const Gamecore::Minigames::Puzzles::Leeches::Minigame& record = *gameData->leeches;
    // At most one throw per leech: with 5 leeches, a sixth pass that is still unsolved fails.
    for (std::size_t throws = 0; !record.solved; ++throws)
    {
        if (throws >= record.thrown.size())
            return testing::AssertionFailure() << "leeches: every leech thrown, yet not solved";
        const testing::AssertionResult thrown = throwLeech(game);
        if (!thrown)
            return thrown;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::playLeechesToWin(GameDriver& game)
{
    testing::AssertionResult step = waitForLeechesInput(game);
    if (step)
        step = throwEveryLeech(game);
    // The roll is clicked only when the puzzle is not already finished.
    if (step && !gameData->leeches->finished)
        step = clickLeechesObject(game, "roll");
    if (!step)
        return step;
    if (!gameData->leeches->finished)
        return testing::AssertionFailure() << "leeches: the roll was clicked, yet the puzzle is not finished";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::solveLeeches(GameDriver& game)
{
    // Read before play, so leavePuzzle knows where to return to.
    const std::string location = locationShown(game);
    const testing::AssertionResult played = playLeechesToWin(game);
    if (!played)
        return played;
    return leavePuzzle(game, location, leechesPuzzle);
}
