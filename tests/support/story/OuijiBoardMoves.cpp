/*
 * Plays the ouija board minigame by clicking its objects and stepping frames until it rests.
 * solveOuijiBoard reads the phrase and the text typed so far from the game data's record, and on
 * each rest sends the planchette to the tile of the next letter. That tile is found by the
 * letter's index in the board's alphabet, and glideOuijiPlanchette clicks it and waits for the
 * board to rest or close. Once the record shows the board opened, the back is clicked until the
 * minigame closes, and then the location is waited for.
 */
#include "support/story/OuijiBoardMoves.h"

#include "support/story/PuzzleSteps.h"

#include "game/data/GameData.h"
#include "game/minigames/ouiji_board/Idle.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/OpenFx.h"
#include "game/minigames/ouiji_board/Opened.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"

#include <cstdio>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::OuijiBoardStates::ControlStates;

// Tile names are one-based and zero-padded to three digits: alphabet index 0 gives "smb001" and
// index 11 gives "smb012".
std::string ouijiTileName(std::size_t symbol)
{
    char name[16];
    std::snprintf(name, sizeof(name), "smb%03u", static_cast<unsigned>(symbol + 1));
    return name;
}
}

int glideOuijiPlanchette(GameDriver& game, const std::string& object)
{
    const FsmStates::MinigameOuijiBoard* board = game.state<FsmStates::MinigameOuijiBoard>();
    // Returns -1 without stepping when no board shows or the object cannot be clicked.
    if (!board || !clickPuzzleObject(game, *board, object))
        return -1;
    // Together with the loop's own step, the first check comes two frames after the click.
    game.step();
    int frames = -1;
    for (int frame = 1; frame < 600 && frames < 0; ++frame)
    {
        game.step();
        if (!game.state<FsmStates::MinigameOuijiBoard>() || game.state<Idle>() || game.state<OpenFx>())
            frames = frame + 1;
    }
    // One more frame after the rest is seen, before the caller reads the board.
    game.step();
    return frames;
}

testing::AssertionResult solveOuijiBoard(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameOuijiBoard>(120))
        return testing::AssertionFailure() << "ouija board: the minigame did not open";
    if (!gameData || !gameData->ouijiBoard->loaded)
        return testing::AssertionFailure() << "ouija board: no phrase loaded";
    const auto& record = *gameData->ouijiBoard;
    std::string lastTile;
    // Bounds the loop's passes, not frames, since each glide steps many frames of its own.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameOuijiBoard* board = game.state<FsmStates::MinigameOuijiBoard>();
        if (!board)
        {
            if (!record.solved)
                return testing::AssertionFailure() << "ouija board: left before its reward was taken";
            return waitForLocationAfterPuzzle(game, location, "ouija board");
        }
        // Clicks are made only while the board is idle or opened and not busy; at any other time
        // one frame is stepped.
        const bool resting = !board->busy && (game.state<Idle>() || game.state<Opened>());
        if (!resting)
        {
            game.step();
            continue;
        }
        if (record.opened)
        {
            // The emptied board takes the reward and leaves.
            if (!clickPuzzleObject(game, *board, "back_no_board"))
                return testing::AssertionFailure() << "ouija board: the opened board shows no back to click";
            game.step(3);
            continue;
        }
        const std::string& typed = record.typedText;
        // The typed text must be a strict prefix of the phrase. A full phrase that has not opened,
        // or a wrong letter, fails here rather than spelling on.
        if (typed.size() >= record.phrase.size() || record.phrase.compare(0, typed.size(), typed) != 0)
            return testing::AssertionFailure() << "ouija board: \"" << typed << "\" spelled, which does not begin \""
                                               << record.phrase << "\"";
        const std::size_t symbol = board->alphabet.find(record.phrase[typed.size()]);
        if (symbol == std::string::npos)
            return testing::AssertionFailure() << "ouija board: no tile for '" << record.phrase[typed.size()] << "'";
        const std::string tile = ouijiTileName(symbol);
        // The tile the planchette rests on does not send it again: a word first.
        if (tile == lastTile && glideOuijiPlanchette(game, "yes") < 0)
            return testing::AssertionFailure() << "ouija board: the planchette did not glide to \"yes\"";
        if (glideOuijiPlanchette(game, tile) < 0)
            return testing::AssertionFailure() << "ouija board: the planchette did not glide to " << tile;
        lastTile = tile;
    }
    return testing::AssertionFailure() << "ouija board: not solved in time (\"" << record.typedText << "\" spelled)";
}
}
