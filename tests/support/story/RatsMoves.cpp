/*
 * Solves the rats board with a breadth-first search over mirror positions. A position is each
 * mirror's state and turning direction plus which rats have fled. The minigame's own Mirror::turn
 * and traceLight produce each position's successors, and the first turn of the shortest way to
 * every rat fled is the one clicked. turnRatsMirror makes one such move once the board is idle,
 * and solveRats repeats it until the record reports solved, then leaves by the exit arrow.
 * ratsLitRat puts trial mirrors into the shared rats record and swaps the record's own mirrors
 * back before it returns.
 */
#include "support/story/RatsMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/rats/Idle.h"
#include "game/minigames/rats/MinigameRats.h"
#include "game/minigames/rats/RatsRecord.h"
#include "game/minigames/rats/RatsSceneNames.h"
#include "game/minigames/rats/RatsTrace.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace StoryMoves
{
namespace
{
using Gamecore::Minigames::Puzzles::Rats::Mirror;
using RatsRecord = Gamecore::Minigames::Puzzles::Rats::Minigame;

// Where the mirrors stand and which way each turns next, with the rats fled: one point of the search.
struct RatsPosition
{
    // One entry per mirror in the record's order: the mirror's currentState paired with its
    // turningForward flag.
    std::vector<std::pair<std::uint32_t, bool>> mirrors;
    // One flag per rat, indexed as the record's ratGone.
    std::vector<bool> gone;

    // A strict ordering lets positions key a std::map; mirrors are compared first, and the fled
    // rats only break ties.
    bool operator<(const RatsPosition& other) const
    {
        return mirrors != other.mirrors ? mirrors < other.mirrors : gone < other.gone;
    }
};

// The rat the light reaches with the mirrors standing so: the record's own trace, run over those
// positions and the record's mirrors put back at once.
boost::optional<std::uint32_t> ratsLitRat(RatsRecord& record, const RatsPosition& position)
{
    // The copy keeps every other field of each mirror from the record; position.mirrors must have
    // one entry per record mirror.
    std::vector<Mirror> mirrors = record.mirrors;
    for (std::size_t m = 0; m < mirrors.size(); ++m)
    {
        mirrors[m].currentState = position.mirrors[m].first;
        mirrors[m].turningForward = position.mirrors[m].second;
    }
    // The first swap puts the trial mirrors into the record so that traceLight sees them; the
    // second swap restores the record's own mirrors, whatever the trace found.
    std::swap(mirrors, record.mirrors);
    const boost::optional<std::uint32_t> rat = Gamecore::Minigames::Puzzles::Rats::traceLight(record).ratReached;
    std::swap(mirrors, record.mirrors);
    return rat;
}

// The first mirror to turn on a shortest way to every rat fled, in `turn`; false when no way is found.
bool ratsNextTurn(RatsRecord& record, std::uint32_t& turn)
{
    RatsPosition start;
    for (const Mirror& mirror : record.mirrors)
        start.mirrors.emplace_back(mirror.currentState, mirror.turningForward);
    start.gone = record.ratGone;
    // Each position reached remembers the first turn of the way to it.
    std::map<RatsPosition, std::uint32_t> firstTurn;
    std::deque<RatsPosition> queue{start};
    // The start's entry only marks it as seen; its value is never used, because the check below
    // recognises the start by its fields.
    firstTurn[start] = 0;
    // The cap of 200000 positions bounds the search; once it is reached, or the queue runs dry, no
    // turn is returned.
    while (!queue.empty() && firstTurn.size() < 200000)
    {
        const RatsPosition at = queue.front();
        queue.pop_front();
        for (std::uint32_t m = 0; m < at.mirrors.size(); ++m)
        {
            Mirror turned = record.mirrors[m];
            turned.currentState = at.mirrors[m].first;
            turned.turningForward = at.mirrors[m].second;
            // A mirror whose turn() reports false gives no move from this position.
            if (!turned.turn())
                continue;
            RatsPosition next = at;
            next.mirrors[m] = {turned.currentState, turned.turningForward};
            const boost::optional<std::uint32_t> rat = ratsLitRat(record, next);
            // A rat lit by the new position is marked fled; flags are never cleared, so the fled
            // set only grows along a path.
            if (rat && *rat < next.gone.size())
                next.gone[*rat] = true;
            // Breadth-first order reaches each position first by a shortest path, so a later
            // arrival is dropped.
            if (firstTurn.count(next))
                continue;
            // From the start, the move itself is the first turn; from any other position, the
            // first turn is inherited. The start is tested by its fields because its stored 0
            // would otherwise name mirror 0.
            const std::uint32_t first = at.mirrors == start.mirrors && at.gone == start.gone ? m : firstTurn[at];
            // The goal is checked when a position is generated, so if turning mirror 2 from the
            // start lights the last rat still there, turn becomes 2 at once.
            if (std::find(next.gone.begin(), next.gone.end(), false) == next.gone.end())
            {
                turn = first;
                return true;
            }
            firstTurn[next] = first;
            queue.push_back(next);
        }
    }
    return false;
}
}

testing::AssertionResult turnRatsMirror(GameDriver& game)
{
    using FsmStates::RatsPuzzleStates::ControlStates::Idle;
    if (!gameData || !gameData->rats->loaded)
        return testing::AssertionFailure() << "rats: no mirrors loaded";
    RatsRecord& record = *gameData->rats;
    // Waits at most 120 frames while the rats screen is up but not Idle, or is busy with a turn.
    for (int wait = 0; wait < 120 && game.state<FsmStates::MinigameRats>() &&
                       (!game.state<Idle>() || game.state<FsmStates::MinigameRats>()->busy);
         ++wait)
        game.step();
    const FsmStates::MinigameRats* rats = game.state<FsmStates::MinigameRats>();
    if (!rats || !game.state<Idle>() || rats->busy)
        return testing::AssertionFailure() << "rats: the mirrors take no click";
    // A solved record leaves no turn to make, so this is reported as a failure.
    if (record.solved)
        return testing::AssertionFailure() << "rats: every rat has fled already";
    std::uint32_t mirror = 0;
    if (!ratsNextTurn(record, mirror))
        return testing::AssertionFailure() << "rats: no turns of the mirrors reach the rats left";
    // The mirror's scene object is chosen by its index and its current state, read before the
    // click turns it.
    const std::uint32_t position = record.mirrors[mirror].currentState;
    if (!clickPuzzleObject(game, *rats, RatsSceneNames::names[RatsSceneNames::mirrorId(mirror, position)].str()))
        return testing::AssertionFailure() << "rats: mirror " << mirror << " is not shown";
    return testing::AssertionSuccess();
}

testing::AssertionResult solveRats(GameDriver& game)
{
    using FsmStates::RatsPuzzleStates::ControlStates::Idle;
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameRats>(120))
        return testing::AssertionFailure() << "rats: the minigame did not open";
    if (!gameData || !gameData->rats->loaded)
        return testing::AssertionFailure() << "rats: no mirrors loaded";
    RatsRecord& record = *gameData->rats;
    // The 3000-frame budget counts loop passes; each pass runs at least one frame through step,
    // and turnRatsMirror may add waits of its own.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameRats* rats = game.state<FsmStates::MinigameRats>();
        if (!rats)
            return testing::AssertionFailure() << "rats: left before every rat had fled";
        // The solved check and the next turn wait until the board is Idle and not busy, so a
        // finishing animation is run out first.
        if (!game.state<Idle>() || rats->busy)
        {
            game.step();
            continue;
        }
        if (record.solved)
            return leavePuzzle(game, location, "rats");
        const testing::AssertionResult turned = turnRatsMirror(game);
        if (!turned)
            return turned;
        // Two frames after each click let the screen take up the turn before the next pass.
        game.step(2);
    }
    return testing::AssertionFailure() << "rats: not solved in time (" << record.countGone() << " rats fled)";
}
}
