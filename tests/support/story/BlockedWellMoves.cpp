/*
 * Drives the blocked-well puzzle the way a player would. Each step first waits until the well is
 * on show, not busy and its control machine is in Idle; only then is a letter tile clicked. The
 * winning loop repeatedly picks the shortest known, unfound name that extends the word on show. It
 * spells the missing letters one at a time, waiting out the fades after each letter, until the
 * record reports solved. solveBlockedWell notes the location before playing so that leavePuzzle
 * can check the way back.
 */
#include "support/story/BlockedWellMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/minigames/blocked_well/Idle.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"

#include <cstdint>

namespace
{
const char* const wellPuzzle = "blocked well";

const FsmStates::MinigameBlockedWell* wellOnShow(const GameDriver& game)
{
    return game.state<FsmStates::MinigameBlockedWell>();
}

const FsmStates::BlockedWellStates::ControlStates::Idle* wellIdle(const GameDriver& game)
{
    return game.machine().state_downcast<const FsmStates::BlockedWellStates::ControlStates::Idle*>();
}

bool wellQuiet(const GameDriver& game)
{
    const FsmStates::MinigameBlockedWell* well = wellOnShow(game);
    return well && !well->busy && wellIdle(game);
}

// The known name not spelled yet that the word begins, the shortest of them; -1 when none.
int nextWellName(const Gamecore::Minigames::Puzzles::BlockedWell::Minigame& record, const std::string& word)
{
    // When several names qualify, the shortest wins: with "OGUN" and "OGUNDE" both unfound and the
    // word "OG", OGUN is chosen. An empty word matches every name, and a word longer than a name
    // never matches it.
    int best = -1;
    for (std::uint32_t i = 0; i < record.names.size(); ++i)
    {
        const std::string& name = record.names[i];
        if (record.isNameFound(i) || !record.isNameKnown(i) || name.compare(0, word.size(), word) != 0)
            continue;
        if (best < 0 || name.size() < record.names[static_cast<std::size_t>(best)].size())
            best = static_cast<int>(i);
    }
    return best;
}
}

testing::AssertionResult StoryMoves::waitForWellInput(GameDriver& game)
{
    // Quietness is checked before stepping, so a well that is already quiet costs no frame.
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        if (wellQuiet(game))
            return testing::AssertionSuccess();
        game.step();
    }
    return testing::AssertionFailure() << "blocked well: its letters took no clicks within 120 frames"
                                       << (wellOnShow(game) ? "" : " (the well did not open)");
}

testing::AssertionResult StoryMoves::clickWellLetter(GameDriver& game, char letter)
{
    const FsmStates::MinigameBlockedWell* well = wellOnShow(game);
    // The letter's index in the record's alphabet is its tile's offset from firstLetterId, so the
    // match is case-sensitive; a letter missing from the alphabet, or no well, gives no tile and
    // fails.
    const std::size_t k = well ? well->getRecord().alphabet.find(letter) : std::string::npos;
    const SceneObject2d* tile = k == std::string::npos ? nullptr
                                                       : well->objectOf(FsmStates::MinigameBlockedWell::firstLetterId +
                                                                        static_cast<std::uint32_t>(k));
    if (!tile)
        return testing::AssertionFailure() << "blocked well: no letter '" << letter << "' to click";
    game.clickOn(*tile);
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::waitForWellQuiet(GameDriver& game)
{
    bool quiet = false;
    // The loop steps before it looks, so at least one frame passes even on a well that was already
    // quiet.
    for (int frame = 0; frame < 240 && !quiet; ++frame)
    {
        game.step();
        quiet = wellQuiet(game);
    }
    // The two extra frames run even after a timeout.
    game.step(2);
    if (!quiet)
        return testing::AssertionFailure() << "blocked well: a letter's fades did not end within 240 frames";
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::spellOnWell(GameDriver& game, const std::string& text)
{
    for (char letter : text)
    {
        // On failure, the whole text being spelled is appended to the message.
        testing::AssertionResult step = clickWellLetter(game, letter);
        if (step)
        {
            game.step();
            step = waitForWellQuiet(game);
        }
        if (!step)
            return step << " (spelling \"" << text << "\")";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::playBlockedWellToWin(GameDriver& game)
{
    testing::AssertionResult step = waitForWellInput(game);
    if (!step)
        return step;
    // The loop below relies on solved and isNameFound in this record changing as words are
    // spelled; waitForWellInput succeeding guarantees the well is on show here.
    const Gamecore::Minigames::Puzzles::BlockedWell::Minigame& record = wellOnShow(game)->getRecord();
    // Every name must be known up front, because an unknown name could never be chosen and the
    // puzzle would never be solved.
    for (std::uint32_t i = 0; i < record.names.size(); ++i)
        if (!record.isNameKnown(i))
            return testing::AssertionFailure() << "blocked well: the player does not know the name \""
                                               << record.names[i] << "\"";
    // Each name takes one word; the word on show, if any, goes on.
    for (std::size_t words = 0; !record.solved; ++words)
    {
        // Letters already on show are kept; the word counts as empty when the control is not in
        // Idle.
        const std::string word = wellIdle(game) ? wellIdle(game)->getWord() : std::string();
        const int next = nextWellName(record, word);
        // Allowing at most one word more than there are names means a word the well never accepts
        // fails the test rather than looping forever.
        if (next < 0 || words > record.names.size())
            return testing::AssertionFailure() << "blocked well: no name left to spell after \"" << word
                                               << "\", yet unsolved";
        const std::string& name = record.names[static_cast<std::size_t>(next)];
        // Only the letters after the current word are clicked: with the word "OG" and the name
        // "OGUN", the letters are "UN".
        step = spellOnWell(game, name.substr(word.size()));
        if (!step)
            return step;
        if (!record.isNameFound(static_cast<std::uint32_t>(next)))
            return testing::AssertionFailure() << "blocked well: \"" << name << "\" spelled, but not taken as a name";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::solveBlockedWell(GameDriver& game)
{
    // The location is read before playing, because the well's screen replaces it, and leavePuzzle
    // uses it to check the way back.
    const std::string location = locationShown(game);
    const testing::AssertionResult played = playBlockedWellToWin(game);
    if (!played)
        return played;
    return leavePuzzle(game, location, wellPuzzle);
}
