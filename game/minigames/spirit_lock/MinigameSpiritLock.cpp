/*
 * Top state of the spirit lock minigame, together with the helpers its Control state uses. It maps
 * the scene's named objects to fixed ids, builds hint texts, tracks which pieces are found and
 * placed, and turns the lock's three objects together by `lockAngle`. It also runs the put-piece
 * effect until its particles die. Control turns mouse presses and moves into the grab point and
 * grab way, and turns clicks into slot or idle events. Init lays out the slots from the record and
 * then posts EventContinue to move on to Idle.
 */
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"

#include "game/minigames/spirit_lock/Idle.h"
#include "game/minigames/spirit_lock/SpiritLockEntry.h"
#include "game/minigames/spirit_lock/SpiritLockIds.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/RevealSpirits.h"
#include "game/screens/location/Location.h"
#include "platform/math/Quaternion.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
FsmStates::MinigameReturnTarget spiritLockTarget;

namespace SpiritLock = Gamecore::Minigames::Puzzles::SpiritLock;
using namespace SpiritLockIds;

const char* const putPieceFxName = "fx_put_piece";
const char* const environmentAnimation = "environment";

// "exit", "lock", "piece_01" to "piece_20", "all_pieces", "overlay_star".
const std::array<Name<SceneNode>, tableSize>& spiritLockNames()
{
    // Built once; the names sit at fixed ids, with the pieces from `firstSlotId` onwards.
    static const std::array<Name<SceneNode>, tableSize> names = [] {
        std::array<Name<SceneNode>, tableSize> keys{{Name<SceneNode>("exit"), Name<SceneNode>("lock")}};
        for (std::uint32_t i = 0; i < SpiritLock::maxPieces; ++i)
        {
            char name[16];
            // For example, i = 4 gives "piece_05".
            std::snprintf(name, sizeof(name), "piece_%02u", static_cast<unsigned>(i + 1));
            keys[firstSlotId + i] = Name<SceneNode>(name);
        }
        keys[allPiecesId] = Name<SceneNode>("all_pieces");
        keys[overlayStarId] = Name<SceneNode>("overlay_star");
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritLock::returnTarget = spiritLockTarget;

const FsmStates::MinigameSettings FsmStates::MinigameSpiritLock::settings = {"scene_pz09", "spirit_lock",
                                                                             SpiritLock::configRoot, "1900"};

FsmStates::MinigameSpiritLock::Record* FsmStates::MinigameSpiritLock::findRecord()
{
    // Null when no game is running.
    return gameData ? gameData->spiritLock.get() : nullptr;
}

std::string FsmStates::MinigameSpiritLock::hintText(const char* key)
{
    // Without a string base the hint is empty.
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/spirit_lock/hints/") + key));
}

std::string FsmStates::MinigameSpiritLock::piecesHint() const
{
    return hintText(allPiecesFound() ? "all_pieces_found" : "general");
}

bool FsmStates::MinigameSpiritLock::spiritsRevealed()
{
    return gameData && gameData->revealSpirits && gameData->revealSpirits->finished;
}

FsmStates::sc::result FsmStates::enterSpiritLock(Location& location)
{
    return Location::enterMinigame<MinigameSpiritLock>(location);
}

FsmStates::MinigameSpiritLock::MinigameSpiritLock(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

void FsmStates::MinigameSpiritLock::prepareScene()
{
    // The effect stays off until a piece is placed.
    putPieceFx = findObject(Name<SceneNode>(putPieceFxName));
    if (putPieceFx)
        putPieceFx->setEnabled(false);
    lockAngle = 0.0f;
    // A lock solved by a skip of an older game shows whole.
    if (data->solved)
        data->piecePlaced.assign(data->piecePlaced.size(), true);
    // The pieces hint shows only before the first entry and only while the spirits are hidden.
    if (!data->entered && !spiritsRevealed())
        machine().postDeferredEvent(FsmEvents::ShowTextMessage(piecesHint()));
}

void FsmStates::MinigameSpiritLock::arrangeSolved()
{
    // The pieces that leave the strip go into the lock, whole as a turned lock is.
    data->piecePlaced.assign(data->piecePlaced.size(), true);
    if (!gameData || !gameData->inventory)
        return;
    // Pieces still carried leave the inventory, since they are now shown in the lock.
    for (const Name<Gamecore::InventoryObject>& piece : data->pieces)
        if (gameData->inventory->isCarried(piece))
            machine().removeInventoryObject(piece);
}

void FsmStates::MinigameSpiritLock::afterFinish()
{
    machine().postDeferredEvent(FsmEvents::ExitMinigame());
}

void FsmStates::MinigameSpiritLock::frameStep(double)
{
    // Once the animation ends, the emitters stop and the object turns off only when its particles
    // are dead, so the sparks fade out.
    if (!putPieceFx || !putPieceFx->isEnabled())
        return;
    if (putPieceFx->isAnimationSetPlaying(environmentAnimation))
        return;
    enableParticleEmitters(putPieceFx, false);
    if (areParticlesDead(putPieceFx))
        putPieceFx->setEnabled(false);
}

bool FsmStates::MinigameSpiritLock::allPiecesFound() const
{
    // Without an inventory, the pieces count as found only when the record lists none.
    if (!gameData || !gameData->inventory)
        return data->pieces.empty();
    for (const Name<Gamecore::InventoryObject>& piece : data->pieces)
        if (!gameData->inventory->wasTaken(piece))
            return false;
    return true;
}

void FsmStates::MinigameSpiritLock::applyLockAngle()
{
    const float half = lockAngle * 0.5f;
    // A rotation about z by `lockAngle`: an angle of pi gives (0, 0, 1, 0). The lock, the merged
    // pieces and the star turn as one.
    const Math::Quaternion rotation(0.0f, 0.0f, std::sin(half), std::cos(half));
    for (std::uint32_t id : {lockId, allPiecesId, overlayStarId})
        if (SceneObject2d* turned = object(id))
        {
            turned->setRotation(rotation);
            turned->setTransformDirty();
        }
}

void FsmStates::MinigameSpiritLock::startPutPieceFx()
{
    if (!putPieceFx)
        return;
    putPieceFx->setEnabled(true);
    // Restarting from 0 lets each placement replay the whole effect.
    putPieceFx->setAnimationSetTime(environmentAnimation, 0.0);
    putPieceFx->startAnimationSet(environmentAnimation, false, true);
    enableParticleEmitters(putPieceFx, true);
}

SceneObject2d* FsmStates::MinigameSpiritLock::object(std::uint32_t id) const
{
    // Ids beyond the table have no object.
    if (id >= tableSize)
        return nullptr;
    return findObject(spiritLockNames()[id]);
}

SceneObject2d* FsmStates::MinigameSpiritLock::slotObject(std::uint32_t piece) const
{
    return piece < SpiritLock::maxPieces ? object(firstSlotId + piece) : nullptr;
}

const NameIndexTable& FsmStates::SpiritLockStates::Control::nameTable()
{
    // Built from the same name array, so picked ids match `object`.
    static const NameIndexTable table(spiritLockNames().data(), spiritLockNames().size());
    return table;
}

boost::optional<std::uint32_t> FsmStates::SpiritLockStates::Control::slotOf(std::uint32_t id) const
{
    // The lower bound is checked first, so the subtractions cannot wrap; a slot must also lie
    // within both record vectors.
    if (id < firstSlotId || id >= allPiecesId || id - firstSlotId >= data.pieces.size() ||
        id - firstSlotId >= data.piecePlaced.size())
        return boost::none;
    return id - firstSlotId;
}

void FsmStates::SpiritLockStates::Control::onLeftPress(const FsmEvents::MouseEvent& event)
{
    // Presses start a turn only once every piece is placed.
    if (!data.allPiecesPlaced())
        return;
    const boost::optional<std::uint32_t> id = top.pickId(nameTable(), event.x, event.y);
    // Any id from the lock to the merged pieces counts as the lock.
    if (id && *id >= lockId && *id <= allPiecesId)
    {
        // Each grab starts a fresh way and a new start moment.
        grabMoment = InputMoment::now();
        grabWay.clear();
        outermost_context().postDeferredEvent(SpiritLockEvents::AssembledLockClicked(event.x, event.y));
    }
}

void FsmStates::SpiritLockStates::Control::onPointerMove(const FsmEvents::MouseEvent& event)
{
    // Points are recorded only during a drag that started with a grab.
    if (!pressed || !grabMoment)
        return;
    // A quick pointer brings hundreds of points in a slow frame. Points left out past the limit would leave
    // a gap that the turn refuses as one step too large, and the lock would slip; dropping every second
    // point keeps the steps small and the way whole, to its last point.
    if (grabWay.size() >= grabWayLimit)
    {
        std::size_t kept = 0;
        // The start index keeps the last point: 8 points keep indices 1, 3, 5 and 7, and 7 points
        // keep 0, 2, 4 and 6.
        for (std::size_t i = grabWay.size() % 2 == 0 ? 1 : 0; i < grabWay.size(); i += 2)
            grabWay[kept++] = grabWay[i];
        grabWay.resize(kept);
    }
    grabWay.push_back(
        LockTurn::Sample{LockTurn::Point{static_cast<float>(event.x), static_cast<float>(event.y)}, InputMoment::now()});
}

void FsmStates::SpiritLockStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    const boost::optional<std::uint32_t> slot = slotOf(id);
    // Only an empty slot of an unsolved lock gives a slot event; everything else is an idle click.
    if (!data.solved && slot && !data.piecePlaced[*slot])
        machine.postDeferredEvent(SpiritLockEvents::EmptyPieceSlotClicked(*slot));
    else
        machine.postDeferredEvent(SpiritLockEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::SpiritLockStates::Control::cursorFor(std::uint32_t id) const
{
    // A solved lock shows no cursor of its own.
    if (data.solved)
        return boost::none;
    const bool all = data.allPiecesPlaced();
    if (id == lockId)
        return all ? MinigameFrame::interactCursor() : MinigameFrame::idleCursor();
    if (const boost::optional<std::uint32_t> slot = slotOf(id))
        if (!data.piecePlaced[*slot] || all)
            return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::SpiritLockStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameSpiritLock& top = this->context<MinigameSpiritLock>();
    // While loading is incomplete nothing is laid out and no EventContinue is posted, so the state
    // stays in Init.
    if (!top.everythingLoaded())
        return;
    const MinigameSpiritLock::Record& record = *top.data;
    const bool all = record.allPiecesPlaced();
    for (std::uint32_t i = 0; i < record.pieces.size(); ++i)
        if (SceneObject2d* slot = top.slotObject(i))
        {
            // Placed pieces are opaque and the rest transparent; once all are in, the slots hide
            // and the merged object shows instead.
            slot->setAlpha(i < record.piecePlaced.size() && record.piecePlaced[i] ? 1.0f : 0.0f);
            slot->setVisible(!all);
        }
    if (SceneObject2d* merged = top.object(allPiecesId))
        merged->setVisible(all);
    top.applyLockAngle();
    // Idle takes over once the scene reflects the record.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
