/*
 * Drives the skulls-obey wheel from a test by clicking skulls and stepping frames until the
 * wheel's state machine settles. waitForSkullsInput waits for the Idle control state.
 * enterNextSequenceSkull reads the record's sequence to choose a skull and hands it to
 * turnSkullsWheelTo, which clicks and steps until WheelTurning ends. enterSkullsSequence repeats
 * that until the sequence is complete, and playSkullsObeyToWin then waits for the lid and clicks
 * the reward. Each helper re-reads the minigame state after stepping, because the game replaces
 * and changes it between frames.
 */
#include "support/story/SkullsObeyMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/skulls_obey/Idle.h"
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"
#include "game/minigames/skulls_obey/WheelTurning.h"

#include <string>

namespace
{
// Label handed to leavePuzzle when solveSkullsObey leaves the wheel.
const char* const skullsPuzzle = "skulls obey";

typedef FsmStates::SkullsObeyStates::ControlStates::Idle SkullsIdle;
typedef FsmStates::SkullsObeyStates::ControlStates::WheelTurning SkullsTurning;

// Null whenever the skulls minigame state is not active, so callers use it both as a presence test
// and as their access to the wheel.
const FsmStates::MinigameSkullsObey* wheelOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameSkullsObey>();
}

// Null unless the machine's current state downcasts to State; this is how Idle is told apart from
// WheelTurning.
template <class State>
const State* inWheel(const GameDriver& game)
{
    return game.machine().state_downcast<const State*>();
}
}

testing::AssertionResult StoryMoves::waitForSkullsInput(GameDriver& game)
{
    // Bounded at 120 frames so a minigame that never opens fails the test instead of hanging it.
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        if (wheelOnShow(game) && inWheel<SkullsIdle>(game))
            return testing::AssertionSuccess();
        game.step();
    }
    // The suffix separates a minigame that never opened from one that opened but never reached
    // Idle.
    return testing::AssertionFailure() << "skulls obey: the wheel took no clicks within 120 frames"
                                       << (wheelOnShow(game) ? "" : " (the minigame did not open)");
}

int StoryMoves::turnSkullsWheelTo(GameDriver& game, unsigned skull)
{
    const FsmStates::MinigameSkullsObey* wheel = wheelOnShow(game);
    // No wheel and no object for that index both end in -1 without a click.
    const SceneObject2d* object = wheel ? wheel->skullObject(skull) : nullptr;
    if (!object)
        return -1;
    game.clickOn(*object);
    // One step after the click lets the machine enter WheelTurning before the loop starts testing
    // for the end of the turn.
    game.step();
    int frames = -1;
    // Counts from 1: a turn already over after the click's step gives 1, and a wheel still turning
    // after 599 checks leaves -1.
    for (int frame = 1; frame < 600 && frames < 0; ++frame)
    {
        const SkullsTurning* turning = inWheel<SkullsTurning>(game);
        // Leaving WheelTurning counts as the end as well as isTurning going false, so a turn that
        // leads straight into another state still ends the wait.
        if (!turning || !turning->isTurning())
            frames = frame;
        else
            game.step();
    }
    // Stepped even when the wait failed, so the caller always gets two frames past the loop.
    game.step(2);
    return frames;
}

testing::AssertionResult StoryMoves::enterSkullsSequence(GameDriver& game)
{
    const FsmStates::MinigameSkullsObey* wheel = wheelOnShow(game);
    if (!wheel)
        return testing::AssertionFailure() << "skulls obey: no wheel on show";
    const Gamecore::Minigames::Puzzles::SkullsObey::Minigame& record = wheel->getRecord();
    // An opened lid means the sequence was entered earlier, so there is nothing to click.
    if (record.opened)
        return testing::AssertionSuccess();
    // With one skull, a sequence skull under the marker could not be swapped for another in
    // enterNextSequenceSkull.
    if (record.skullCount() < 2)
        return testing::AssertionFailure() << "skulls obey: fewer than two skulls to turn to";
    // Each arrival either enters the sequence's next skull or, turning away, at most starts it over.
    const std::size_t most = 2 * record.sequence.size() + 2;
    // For a three-skull sequence the limit is 2 * 3 + 2 = 8 clicks. The state is re-read each pass
    // because a click can complete the sequence.
    for (std::size_t clicks = 0; !wheelOnShow(game)->isSequenceComplete(); ++clicks)
    {
        if (clicks >= most)
            return testing::AssertionFailure() << "skulls obey: the sequence was not entered after " << clicks
                                               << " clicks";
        const testing::AssertionResult click = enterNextSequenceSkull(game);
        if (!click)
            return click;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::enterNextSequenceSkull(GameDriver& game)
{
    const FsmStates::MinigameSkullsObey* wheel = wheelOnShow(game);
    if (!wheel)
        return testing::AssertionFailure() << "skulls obey: no wheel on show";
    const Gamecore::Minigames::Puzzles::SkullsObey::Minigame& record = wheel->getRecord();
    // The count entered so far is also the index in record.sequence of the skull wanted next.
    const std::size_t entered = wheel->enteredSkulls.size();
    // This keeps the index used below inside the sequence.
    if (record.opened || wheel->isSequenceComplete() || entered >= record.sequence.size())
        return testing::AssertionFailure() << "skulls obey: the sequence is already entered";
    if (record.skullCount() < 2)
        return testing::AssertionFailure() << "skulls obey: fewer than two skulls to turn to";
    // Without reaching Idle the click still goes ahead; turnSkullsWheelTo then reports whether the
    // wheel turned.
    for (unsigned frame = 0; frame < 120 && !inWheel<SkullsIdle>(game); ++frame)
        game.step();
    unsigned next = record.sequence[entered];
    // Example: the sequence wants 0 and the marker is on 0, so the wheel goes to skull 1. The next
    // call finds the marker on 1 and can click 0.
    if (next == record.currentSkull)
        next = record.currentSkull == 0 ? 1 : 0;
    if (turnSkullsWheelTo(game, next) < 0)
        return testing::AssertionFailure() << "skulls obey: the wheel did not turn to skull " << next;
    if (!wheelOnShow(game))
        return testing::AssertionFailure() << "skulls obey: the wheel left the screen while turning";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::playSkullsObeyToWin(GameDriver& game)
{
    // Each later step runs only after the one before it succeeded; the first failure is returned
    // as it is.
    testing::AssertionResult step = waitForSkullsInput(game);
    if (step)
        step = enterSkullsSequence(game);
    if (!step)
        return step;
    // A reference into the live record, so opened and solved are read afresh on each frame below.
    const Gamecore::Minigames::Puzzles::SkullsObey::Minigame& record = wheelOnShow(game)->getRecord();
    // The phrase, the lid's opening and its fade.
    for (unsigned frame = 0; frame < 600 && !(record.opened && inWheel<SkullsIdle>(game)); ++frame)
        game.step();
    // Both tests are repeated because the loop can also end by running out of frames.
    if (!record.opened || !inWheel<SkullsIdle>(game))
        return testing::AssertionFailure() << "skulls obey: the lid did not open after the sequence";
    // A wheel already solved needs no click on the reward.
    if (!record.solved)
    {
        const SceneObject2d* reward = wheelOnShow(game)->objectById(FsmStates::MinigameSkullsObey::rewardId);
        if (!reward)
            return testing::AssertionFailure() << "skulls obey: no reward under the lid";
        game.clickOn(*reward);
        // Three frames give the click time to mark the record solved before it is checked.
        game.step(3);
        if (!record.solved)
            return testing::AssertionFailure() << "skulls obey: the reward was clicked, yet the wheel is not solved";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::solveSkullsObey(GameDriver& game)
{
    // Taken before play so leavePuzzle knows which location to return to.
    const std::string location = locationShown(game);
    const testing::AssertionResult played = playSkullsObeyToWin(game);
    if (!played)
        return played;
    return leavePuzzle(game, location, skullsPuzzle);
}
