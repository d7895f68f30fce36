/*
 * Solves the spirit lock by placing its missing pieces and then dragging the lock through its
 * angle sequence. solveSpiritLock runs a frame loop: it waits while the lock is busy, takes each
 * missing piece from the strip onto its "piece_NN" slot, and then calls turnSpiritLockToLastAngle,
 * releases the button and ends held sounds until the minigame closes. turnSpiritLockToLastAngle
 * makes the whole turn as one drag along a SpiritLockCircle, holding each angle's tone so that its
 * end can be controlled. Both helpers read the same live record in gameData->spiritLock, whose
 * fields the game changes as frames are stepped.
 */
#include "support/story/SpiritLockMoves.h"

#include "support/story/PuzzleSteps.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/spirit_lock/ApplyPiece.h"
#include "game/minigames/spirit_lock/Idle.h"
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"
#include "game/minigames/spirit_lock/SpiritLockRecord.h"
#include "game/minigames/spirit_lock/TurningLock.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace StoryMoves
{
namespace
{
using namespace FsmStates::SpiritLockStates::ControlStates;

// The circle the drag keeps to: the lock's centre and a radius in the middle of the ring it takes.
struct SpiritLockCircle
{
    // The centre comes from the lock body's position, and the radius is in the same units.
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;

    // Rounds to the nearest pixel. Example: centre (400, 300), radius 100: 0 gives (500, 300) and
    // pi/2 gives (400, 400).
    std::pair<int, int> at(float radians) const
    {
        return {static_cast<int>(std::lround(x + radius * std::cos(radians))),
                static_cast<int>(std::lround(y + radius * std::sin(radians)))};
    }
};
}

testing::AssertionResult turnSpiritLockToLastAngle(GameDriver& game)
{
    if (!gameData || !gameData->spiritLock->loaded)
        return testing::AssertionFailure() << "spirit lock: no lock loaded";
    const auto& record = *gameData->spiritLock;
    // Waits up to 120 frames while the minigame shows and is either outside Idle or busy.
    for (int wait = 0; wait < 120 && game.state<FsmStates::MinigameSpiritLock>() &&
                       (!game.state<Idle>() || game.state<FsmStates::MinigameSpiritLock>()->busy);
         ++wait)
        game.step();
    const FsmStates::MinigameSpiritLock* lock = game.state<FsmStates::MinigameSpiritLock>();
    if (!lock || !game.state<Idle>() || lock->busy)
        return testing::AssertionFailure() << "spirit lock: the lock takes no turn";
    // Only a lock holding every piece can be turned.
    if (!record.allPiecesPlaced())
        return testing::AssertionFailure() << "spirit lock: pieces missing, " << record.countPlacedPieces() << " in";
    // Held, each tone plays until it is ended: the lock opens when the last one ends.
    for (const auto& step : record.sequence)
        game.holdSound(step.sound);
    // One degree in radians (pi / 180).
    const float degree = 0.017453292f;

    // The whole turn in one drag: the pointer goes round a little beyond each angle, where the lock
    // follows it, until the angle's tone plays.
    const SceneObject2d* body = lock->findObject(Name<SceneNode>("lock"));
    if (!body)
        return testing::AssertionFailure() << "spirit lock: no lock to turn";
    SpiritLockCircle circle;
    circle.x = body->getPosition().x;
    circle.y = body->getPosition().y;
    // The mean of the two pivots times the mean of the two ratios. Example: pivots 200 and 200
    // with ratios 0.4 and 0.8 give 200 * 0.6 = 120.
    circle.radius = (body->getPivotX() + body->getPivotY()) * 0.5f *
                    (record.minRadiusRatio + record.maxRadiusRatio) * 0.5f;
    // Starts at the lock's current angle, so the press lands on the ring where the lock stands.
    float pointer = lock->lockAngle;
    const std::pair<int, int> start = circle.at(pointer);
    game.moveMouse(start.first, start.second);
    game.leftDown(start.first, start.second);
    game.step();
    // A press that did not put the machine into TurningLock cannot drag the lock.
    if (!game.state<TurningLock>())
        return testing::AssertionFailure() << "spirit lock: the press did not take the lock";
    for (std::size_t step = 0; step < record.sequence.size(); ++step)
    {
        const FsmStates::MinigameSpiritLock* turning = game.state<FsmStates::MinigameSpiritLock>();
        if (!turning)
            return testing::AssertionFailure() << "spirit lock: left while turning, at angle " << step;
        const float target = record.sequence[step].angle;
        // Chooses the turning direction for this angle: forward when the target is at or past the
        // lock's angle, backward otherwise.
        const float direction = target >= turning->lockAngle ? 1.0f : -1.0f;
        // The remaining travel of the lock plus a 5-degree overshoot. Example: pointer 0.3,
        // lockAngle 0.3, target 1.0 gives end of about 1.087, reached in steps of 2.5 degrees
        // (about 0.0436).
        const float end = pointer + (target - turning->lockAngle) + direction * 5.0f * degree;
        std::vector<std::pair<int, int>> points;
        // Multiplying by direction lets one test stop both clockwise and counter-clockwise walks.
        for (; direction * (end - pointer) > 0.0f; pointer += direction * 2.5f * degree)
            points.push_back(circle.at(pointer));
        // The pointer is snapped to end, so the next angle's walk starts exactly where this drag
        // stopped.
        pointer = end;
        points.push_back(circle.at(pointer));
        game.moveAlong(points);
        // Waits up to 120 frames until getNextStep moves past step, which shows the lock took this
        // angle.
        for (int wait = 0; wait < 120 && game.state<TurningLock>() && game.state<TurningLock>()->getNextStep() <= step;
             ++wait)
            game.step();
        if (!game.state<TurningLock>() || game.state<TurningLock>()->getNextStep() <= step)
        {
            // The button is released before failing, so no drag is left pending.
            game.leftUp(game.mouseX(), game.mouseY());
            return testing::AssertionFailure() << "spirit lock: the lock did not reach angle " << step;
        }
        // Every tone but the last is ended. The last stays held so the lock does not open before
        // the caller ends it.
        if (step + 1 < record.sequence.size())
            game.endSound(record.sequence[step].sound);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult solveSpiritLock(GameDriver& game)
{
    // Where the minigame leads back to ("" when its screen shows already: any location).
    const std::string location = locationShown(game);
    if (!game.runUntil<FsmStates::MinigameSpiritLock>(120))
    {
        // A solved lock is left at once.
        if (gameData && gameData->spiritLock->solved)
            return waitForLocationAfterPuzzle(game, location, "spirit lock");
        return testing::AssertionFailure() << "spirit lock: the minigame did not open";
    }
    if (!gameData || !gameData->spiritLock->loaded)
        return testing::AssertionFailure() << "spirit lock: no lock loaded";
    // A reference to the live record: solved and piecePlaced change as the loop steps.
    const auto& record = *gameData->spiritLock;
    // The lock opens when the last angle's tone ends: held, the tones end as soon as they play.
    for (const auto& step : record.sequence)
        game.holdSound(step.sound);
    // Placing the pieces, the turn and the exit all have to fit within 3000 frames.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::MinigameSpiritLock* lock = game.state<FsmStates::MinigameSpiritLock>();
        // Leaving the minigame counts as success only when the record says solved.
        if (!lock)
        {
            if (!record.solved)
                return testing::AssertionFailure() << "spirit lock: left before it opened";
            return waitForLocationAfterPuzzle(game, location, "spirit lock");
        }
        if (!game.state<Idle>() || lock->busy)
        {
            // A turn through the whole sequence waits for the last tone's end.
            const TurningLock* turning = game.state<TurningLock>();
            // Once the turn has passed the last angle, ending the held sounds releases its tone
            // and lets the lock open.
            if (turning && turning->getNextStep() >= record.sequence.size())
                endPuzzleSounds(game);
            game.step();
            continue;
        }
        // The pieces first, each on its own slot.
        std::size_t missing = 0;
        // Example: piecePlaced {true, false} gives missing = 1, so the slot used is "piece_02".
        while (missing < record.piecePlaced.size() && record.piecePlaced[missing])
            ++missing;
        if (missing < record.pieces.size())
        {
            char slotName[16];
            std::snprintf(slotName, sizeof(slotName), "piece_%02u", static_cast<unsigned>(missing + 1));
            const SceneObject2d* slot = lock->findObject(Name<SceneNode>(slotName));
            if (!slot)
                return testing::AssertionFailure() << "spirit lock: no slot " << slotName;
            // Takes the piece named by the record from the inventory strip.
            const testing::AssertionResult taken = takeCarried(game, record.pieces[missing].str(), "spirit lock");
            if (!taken)
                return taken;
            // Taking the piece must enter ApplyPiece, or the slot click below would not place it.
            if (!game.state<ApplyPiece>())
                return testing::AssertionFailure() << "spirit lock: " << record.pieces[missing].str() << " was not taken";
            const std::pair<int, int> at = puzzleObjectPoint(*lock, *slot);
            game.click(at.first, at.second);
            game.step(2);
            // The next pass waits out the placement and then looks for the next missing piece.
            continue;
        }

        const testing::AssertionResult turned = turnSpiritLockToLastAngle(game);
        if (!turned)
            return turned;
        // The drag ended with the button down, so it is released here.
        game.leftUp(game.mouseX(), game.mouseY());
        // Ends sounds each frame until the minigame closes; the next pass then finds the minigame
        // gone and returns.
        for (int wait = 0; wait < 120 && game.state<FsmStates::MinigameSpiritLock>(); ++wait)
        {
            endPuzzleSounds(game);
            game.step();
        }
    }
    return testing::AssertionFailure() << "spirit lock: not opened in time (" << record.countPlacedPieces()
                                       << " pieces in)";
}
}
