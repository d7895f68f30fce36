/*
 * Plays the sail minigame through the mouse. Cloths are taken from the strip and dropped onto the
 * sail, each piece is turned upright by presses and dragged to the point its record names, and the
 * needle sews the laid sail. Piece positions come from the MinigameSail screen's piece objects,
 * while orientations and target points come from gameData->sail, so both must be up. solveSail
 * loops over frames and makes one move per idle pass. It speeds time while the seam fades and puts
 * the caller's frame time back when the screen closes, a dialog opens or the budget runs out.
 */
#include "support/story/SailMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/gui/GuiRoot.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/sail/SailRecord.h"
#include "game/minigames/sail/SailStates.h"
#include "game/screens/dialog/DialogOpen.h"

#include <cmath>
#include <string>

namespace StoryMoves
{
namespace
{
namespace SailStates = FsmStates::SailStates;

// A press and a release without a move: the piece under the point turns a quarter.
void pressSail(GameDriver& game, std::pair<int, int> at)
{
    // Press and release happen at the same point, two frames apart with no move in between, so the
    // board sees a press rather than a drag.
    game.leftDown(at.first, at.second);
    game.step(2);
    game.leftUp(at.first, at.second);
    game.step(2);
}
}

std::pair<int, int> sailPieceCentre(GameDriver& game, std::size_t piece)
{
    const FsmStates::MinigameSail* sail = game.state<FsmStates::MinigameSail>();
    // (-1, -1) marks a missing sail screen, an index out of range or a piece with no object.
    if (!sail || piece >= sail->pieceObjects.size() || !sail->pieceObjects[piece])
        return {-1, -1};
    const SceneObject2d& object = *sail->pieceObjects[piece];
    // The middle is the position plus the half-size turned by the object's rotation; unturned, a
    // 100 by 40 piece at (200, 100) has its middle at (250, 120).
    const Math::Vector3 half(object.getWidth() * 0.5f, object.getHeight() * 0.5f, 0.0f);
    const Math::Vector3 centre = object.getPosition() + object.getRotation().rotate(half);
    return {static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y))};
}

std::pair<int, int> sailPieceFinalCentre(GameDriver& game, std::size_t piece)
{
    const FsmStates::MinigameSail* sail = game.state<FsmStates::MinigameSail>();
    if (!sail || !gameData || piece >= sail->pieceObjects.size() || !sail->pieceObjects[piece] ||
        piece >= gameData->sail->pieces.size())
        return {-1, -1};
    const auto& record = gameData->sail->pieces[piece];
    const SceneObject2d& object = *sail->pieceObjects[piece];
    // No rotation is applied, because laySailPiece only drags a piece once its orientation is 0;
    // the float sum is truncated, not rounded.
    return {static_cast<int>(record.finalX + object.getWidth() * 0.5f),
            static_cast<int>(record.finalY + object.getHeight() * 0.5f)};
}

bool laySailPiece(GameDriver& game, std::size_t piece)
{
    if (!gameData || piece >= gameData->sail->pieces.size())
        return false;
    const auto& record = *gameData->sail;
    // At most four presses are made, each re-reading the piece's middle, since a turn moves it;
    // orientation 0 ends the loop early.
    for (int turns = 0; turns < 4 && record.pieces[piece].orientation != 0; ++turns)
        pressSail(game, sailPieceCentre(game, piece));
    // A piece still not at orientation 0 after four presses is not dragged.
    if (record.pieces[piece].orientation != 0)
        return false;
    const std::pair<int, int> from = sailPieceCentre(game, piece);
    const std::pair<int, int> to = sailPieceFinalCentre(game, piece);
    game.drag(from.first, from.second, to.first, to.second, 6);
    game.step(2);
    // Success is read from the record after the drop, not from the drag.
    return record.isAtFinalPosition(piece);
}

testing::AssertionResult sewSail(GameDriver& game)
{
    const FsmStates::MinigameSail* sail = game.state<FsmStates::MinigameSail>();
    if (!sail || !game.state<SailStates::Sew>())
        return testing::AssertionFailure() << "sail: not waiting to be sewn";
    // The needle's name comes from the screen's sewObject, so the carried item must match it.
    const testing::AssertionResult taken = takeCarried(game, sail->sewObject.str(), "sail");
    if (!taken)
        return taken;
    // The needle is applied at a fixed point on the board; the caller runs the frames after the
    // click.
    game.click(500, 300);
    // A nonzero countdown in the Sew state shows that the seam has started.
    if (!game.state<SailStates::Sew>() || !game.state<SailStates::Sew>()->countdown)
        return testing::AssertionFailure() << "sail: the needle did not sew";
    return testing::AssertionSuccess();
}

testing::AssertionResult solveSail(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameSail>(120))
        return testing::AssertionFailure() << "sail: the minigame did not open";
    if (!gameData || !gameData->sail->loaded)
        return testing::AssertionFailure() << "sail: no pieces loaded";
    auto& record = *gameData->sail;
    // The caller's frame time is kept so it can be put back when the loop speeds time up for the
    // seam.
    const double frameTime = game.frameTime;
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameSail* sail = game.state<FsmStates::MinigameSail>();
        // The screen is gone: without a solved record this is a failure, otherwise the wait back
        // to the location follows.
        if (!sail)
        {
            game.frameTime = frameTime;
            if (!record.solved)
                return testing::AssertionFailure() << "sail: left before it was sewn";
            return waitForLocationAfterPuzzle(game, location, "sail");
        }
        // The congratulation dialog is given ten frames at the normal frame time before its
        // "button_ok" is clicked.
        if (const FsmStates::DialogStates::Open* dialog = game.state<FsmStates::DialogStates::Open>())
        {
            game.frameTime = frameTime;
            game.step(10);
            game.clickOn(dialog->getGui(), "button_ok");
            game.step(2);
            continue;
        }
        const SailStates::Sew* sewing = game.state<SailStates::Sew>();
        // While the seam counts down, or after solving while the screen is still up, each frame
        // stands for 0.5 seconds.
        if (record.solved || (sewing && sewing->countdown))
        {
            // The seam fades in for seconds: half a second a frame.
            game.frameTime = 0.5;
            game.step();
            continue;
        }
        // Sew with no countdown yet means the needle still has to be applied.
        if (sewing)
        {
            const testing::AssertionResult sewn = sewSail(game);
            if (!sewn)
                return sewn;
            game.step(2);
            continue;
        }
        // Any other state than Idle is a transition that is waited out a frame at a time.
        if (!game.state<SailStates::Idle>())
        {
            game.step();
            continue;
        }
        // A cloth whose pieces are not on the sail yet is dropped on it.
        bool dropped = false;
        // A cloth counts as on the sail only when every piece its entry names is marked placed;
        // one cloth is dropped per pass, and the loop then starts again from the top.
        for (const auto& cloth : record.transformations)
        {
            bool onSail = true;
            for (const std::string& name : cloth.second)
                for (const auto& piece : record.pieces)
                    if (piece.name == name && !piece.placed)
                        onSail = false;
            if (onSail)
                continue;
            const testing::AssertionResult taken = takeCarried(game, cloth.first.str(), "sail");
            if (!taken)
                return taken;
            game.click(500, 300);
            game.step(2);
            dropped = true;
            break;
        }
        if (dropped)
            continue;
        // Then every piece not in its place.
        bool laid = false;
        // At most one piece is laid per pass, so that the next pass re-reads the state it leaves;
        // a piece that does not land ends the solve.
        for (std::size_t i = 0; i < record.pieces.size() && !laid; ++i)
        {
            if (record.isAtFinalPosition(i))
                continue;
            if (!laySailPiece(game, i))
                return testing::AssertionFailure() << "sail: piece " << record.pieces[i].name << " did not go in its place";
            laid = true;
        }
        // Nothing was dropped or laid, so one frame is run to keep the loop moving.
        if (!laid)
            game.step();
    }
    game.frameTime = frameTime;
    return testing::AssertionFailure() << "sail: not sewn in time";
}
}
