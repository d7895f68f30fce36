/*
 * Drives the cellar-doors minigame within a 3000-frame budget, using the shared record in gameData
 * to decide each move. Every pass ends the puzzle's sounds and then handles exactly one case. If
 * ash is being applied, the door is clicked; if the board is busy, a frame is stepped; if the
 * puzzle is solved, it is left; if the letters are hidden, the ash is taken from the strip; if a
 * full choice is being judged, a frame is stepped. Otherwise one more syllable is clicked. Holding
 * the salvation sound lets the winning state end as soon as it plays.
 */
#include "support/story/CellarDoorsMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/cellar_doors/ApplyAsh.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"
#include "game/minigames/cellar_doors/Idle.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cellar_doors/WatchResults.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::CellarDoorsStates::ControlStates;

// The object name is zero-padded to two digits: syllable 3 becomes "syllable_03".
std::string cellarSyllableName(std::uint32_t syllable)
{
    char name[24];
    std::snprintf(name, sizeof(name), "syllable_%02u", static_cast<unsigned>(syllable));
    return name;
}

// The next syllable to click: the word's next one while the choice so far begins the word, else any
// unused one, which fills the wrong choice up for its judgement.
bool cellarNextSyllable(const Gamecore::Minigames::Puzzles::CellarDoors::Minigame& record, std::uint32_t& next)
{
    // With the word {4, 1, 7} and the attempt {4}, the prefix matches, so the next syllable is 1.
    // With the attempt {2}, the choice is already wrong, and the first unused syllable is picked
    // to fill it up.
    const std::vector<std::uint32_t>& attempt = record.attempt;
    if (attempt.size() < record.word.size() && std::equal(attempt.begin(), attempt.end(), record.word.begin()))
    {
        next = record.word[attempt.size()];
        return true;
    }
    // An index past the end of syllableUsed counts as unused.
    for (std::uint32_t k = 0; k < record.syllableNames.size(); ++k)
        if (k >= record.syllableUsed.size() || !record.syllableUsed[k])
        {
            next = k;
            return true;
        }
    return false;
}
}

testing::AssertionResult solveCellarDoors(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameCellarDoors>(120))
        return testing::AssertionFailure() << "cellar doors: the minigame did not open";
    if (!gameData || !gameData->cellarDoors->loaded)
        return testing::AssertionFailure() << "cellar doors: no word loaded";
    const auto& record = *gameData->cellarDoors;
    // The win waits for the salvation sound to end: held, it ends as soon as it plays.
    game.holdSound(WatchResults::salvationSound);
    // Each pass does one thing and then continues, so the state is looked up afresh every frame.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameCellarDoors* doors = game.state<FsmStates::MinigameCellarDoors>();
        if (!doors)
            return testing::AssertionFailure() << "cellar doors: left before the word was spelled";
        endPuzzleSounds(game);
        if (game.state<ApplyAsh>())
        {
            // The door below the covered syllables takes the ash.
            const SceneObject2d* door = doors->findObject(Name<SceneNode>("cellar_doors_mask"));
            if (!door)
                return testing::AssertionFailure() << "cellar doors: no door to put the ash on";
            const std::pair<int, int> centre = GameDriver::centreOf(*door);
            // The click lands 35% of the door's height below its centre, so a door 200 px high is
            // clicked 70 px below the middle.
            game.click(centre.first, centre.second + static_cast<int>(door->getHeight() * 0.35f));
            game.step(2);
            continue;
        }
        // Nothing is clicked until the control is in Idle and the board is not busy, so no click
        // is lost during a transition or fade.
        if (!game.state<Idle>() || doors->busy)
        {
            game.step();
            continue;
        }
        if (record.solved)
        {
            endPuzzleSounds(game);
            return leavePuzzle(game, location, "cellar doors");
        }
        // Taking the ash from the strip leads to the ApplyAsh state, which the next pass handles
        // by clicking the door.
        if (!record.lettersRevealed)
        {
            const testing::AssertionResult taken =
                takeCarried(game, FsmStates::MinigameCellarDoors::ash().str(), "cellar doors");
            if (!taken)
                return taken;
            continue;
        }
        // Once the attempt is as long as the word, the loop only steps frames until the judgement
        // clears or solves it.
        if (record.attempt.size() >= record.word.size())
        {
            // The full choice is being judged.
            game.step();
            continue;
        }
        std::uint32_t next = 0;
        if (!cellarNextSyllable(record, next))
            return testing::AssertionFailure() << "cellar doors: no syllable left to choose";
        // A syllable whose object is not on the board fails the test at once instead of being
        // retried.
        if (!clickPuzzleObject(game, *doors, cellarSyllableName(next)))
            return testing::AssertionFailure() << "cellar doors: syllable " << next << " is not shown";
        game.step(2);
    }
    // The count of syllables chosen when time ran out shows how far the spelling got.
    return testing::AssertionFailure() << "cellar doors: not solved in time (" << record.attempt.size()
                                       << " syllables chosen)";
}
}
