#include "support/story/PianoMoves.h"

#include "support/story/PuzzleSteps.h"

#include "game/data/GameData.h"
#include "game/minigames/piano/MinigamePiano.h"
#include "game/minigames/piano/PianoRecord.h"
#include "game/minigames/piano/PianoStates.h"

#include <cstdio>
#include <string>

namespace StoryMoves
{
namespace
{
std::string pianoKeyName(std::uint32_t key)
{
    char name[16];
    std::snprintf(name, sizeof(name), "key%03u", static_cast<unsigned>(key + 1));
    return name;
}
}

testing::AssertionResult solvePiano(GameDriver& game)
{
    using namespace FsmStates::PianoPuzzleStates::ControlStates;
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigamePiano>(120))
        return testing::AssertionFailure() << "piano: the minigame did not open";
    if (!gameData || !gameData->piano->loaded)
        return testing::AssertionFailure() << "piano: no rounds loaded";
    const auto& record = *gameData->piano;
    // The piano waits for each key's sound to end: held, they end as soon as they play, whatever their
    // length.
    for (const auto& round : record.rounds)
        for (std::uint32_t key : round)
            game.holdSound(FsmStates::MinigamePiano::keySound(key));
    game.holdSound(FsmStates::MinigamePiano::errorSound);
    // The piano is played until its reward is taken: a key starts the round it stands at, the keys
    // heard are repeated, and the held sounds end as soon as they play.
    for (unsigned frame = 0; frame < 6000; ++frame)
    {
        const FsmStates::MinigamePiano* piano = game.state<FsmStates::MinigamePiano>();
        if (!piano)
            return testing::AssertionFailure() << "piano: left before its reward was taken";
        endPuzzleSounds(game);
        if (record.rewardTaken)
            return leavePuzzle(game, location, "piano");
        if (game.state<Idle>() && !piano->busy)
        {
            if (record.solved)
            {
                if (!clickPuzzleObject(game, *piano, "reward"))
                    return testing::AssertionFailure() << "piano: the open piano shows no reward";
            }
            else if (!clickPuzzleObject(game, *piano, pianoKeyName(0)))
                return testing::AssertionFailure() << "piano: no key to start the round with";
            game.step(2);
            continue;
        }
        if (game.state<ReproduceIdle>())
        {
            const Reproduce* round = game.state<Reproduce>();
            const std::uint32_t at = record.solvedRounds;
            if (!round || at >= record.rounds.size() || round->getPosition() >= record.rounds[at].size())
                return testing::AssertionFailure() << "piano: the round repeated is not one of the rounds";
            if (!clickPuzzleObject(game, *piano, pianoKeyName(record.rounds[at][round->getPosition()])))
                return testing::AssertionFailure() << "piano: key " << record.rounds[at][round->getPosition()]
                                                   << " of round " << at << " is missing";
        }
        game.step();
    }
    return testing::AssertionFailure() << "piano: not solved in time (" << record.solvedRounds << " rounds repeated)";
}
}
