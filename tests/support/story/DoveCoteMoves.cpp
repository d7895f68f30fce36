/*
 * Solves the dove cote by reading its control state every frame and making the one move that state
 * calls for, so a puzzle left part way, with seeds given or a rope begun, carries on from where it
 * stands. Progress comes from the doveCote record in gameData. Its doveInside, doorClosed, rope
 * and correctSequence fields decide whether to offer seeds, shut a door, take the rope or thread
 * the next roll. Scene objects are found by numbered names built by doveCoteNumbered.
 */
#include "support/story/DoveCoteMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/dove_cote/ApplyItem.h"
#include "game/minigames/dove_cote/DoveCoteRecord.h"
#include "game/minigames/dove_cote/DoveCoteSceneNames.h"
#include "game/minigames/dove_cote/Idle.h"
#include "game/minigames/dove_cote/MinigameDoveCote.h"
#include "game/minigames/dove_cote/PullRope.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::DoveCoteStates::ControlStates;

// Turns a zero-based index into a one-based, two-digit name: prefix "roll_" with 0 gives
// "roll_01", and with 11 gives "roll_12".
std::string doveCoteNumbered(const char* prefix, std::uint32_t fromZero)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%s%02u", prefix, static_cast<unsigned>(fromZero + 1));
    return name;
}
}

testing::AssertionResult solveDoveCote(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameDoveCote>(120))
        return testing::AssertionFailure() << "dove cote: the minigame did not open";
    if (!gameData || !gameData->doveCote->loaded)
        return testing::AssertionFailure() << "dove cote: no rolls loaded";
    const auto& record = *gameData->doveCote;
    const std::vector<std::uint32_t>& sequence = record.correctSequence;
    // 3000 frames bound the whole solve; each pass either steps or makes one move.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameDoveCote* cote = game.state<FsmStates::MinigameDoveCote>();
        if (!cote)
            return testing::AssertionFailure() << "dove cote: left before the dove was shut in";
        // No input is given while the minigame is busy; frames just run.
        if (cote->busy)
        {
            game.step();
            continue;
        }
        if (game.state<ApplySeeds>())
        {
            if (!clickPuzzleObject(game, *cote, "bird_feeder"))
                return testing::AssertionFailure() << "dove cote: no feeder for the seeds";
            game.step(3);
            continue;
        }
        if (game.state<ApplyRope>())
        {
            // The rope is first fastened at the first roll of the sequence.
            if (sequence.empty() || !clickPuzzleObject(game, *cote, doveCoteNumbered("roll_", sequence.front())))
                return testing::AssertionFailure() << "dove cote: no ring to fasten the rope at";
            game.step(3);
            continue;
        }
        if (game.state<PullRope>())
        {
            const std::vector<std::uint32_t>& rope = record.rope;
            // While the rope is still a prefix of the sequence, the next roll is clicked. For
            // example, with sequence 3,1,4 and rope 3,1, sequence[2] is 4 and roll_05 is clicked.
            // A rope as long as the sequence also lands in the right-click branch.
            if (rope.size() < sequence.size() && std::equal(rope.begin(), rope.end(), sequence.begin()))
            {
                if (!clickPuzzleObject(game, *cote, doveCoteNumbered("roll_", sequence[rope.size()])))
                    return testing::AssertionFailure() << "dove cote: roll " << sequence[rope.size()] << " is not shown";
            }
            else
            {
                // A rope off the sequence: its last roll taken back.
                game.rightClick(game.mouseX(), game.mouseY());
            }
            game.step(3);
            continue;
        }
        // Any other control state, such as an animation, is stepped through.
        if (!game.state<Idle>())
        {
            game.step();
            continue;
        }
        // The solved flag is only acted on once control is back in Idle.
        if (record.solved)
            return leavePuzzle(game, location, "dove cote");
        if (!record.doveInside)
        {
            // Without the dove inside, seeds come first; the loop then goes on to the ApplySeeds
            // branch.
            const testing::AssertionResult taken = takeCarried(game, DoveCoteSceneNames::seeds.str(), "dove cote");
            if (!taken)
                return taken;
            continue;
        }
        // Doors are shut in index order; the first one still open names its pipe, so door 0 clicks
        // "lock_pipe_01".
        const auto open = std::find(record.doorClosed.begin(), record.doorClosed.end(), false);
        if (open != record.doorClosed.end())
        {
            const std::uint32_t door = static_cast<std::uint32_t>(open - record.doorClosed.begin());
            if (!clickPuzzleObject(game, *cote, doveCoteNumbered("lock_pipe_", door)))
                return testing::AssertionFailure() << "dove cote: no pipe to shut door " << door;
            game.step(3);
            continue;
        }
        // With the dove inside and every door shut, the rope is taken; the ApplyRope and PullRope
        // branches handle it on the following passes.
        const testing::AssertionResult taken = takeCarried(game, DoveCoteSceneNames::rope.str(), "dove cote");
        if (!taken)
            return taken;
    }
    // The failure reports how many rolls were roped when time ran out.
    return testing::AssertionFailure() << "dove cote: not solved in time (" << record.rope.size() << " rolls roped)";
}
}
