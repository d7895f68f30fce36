/*
 * Resting state of the spirit lock's control. A click on an inventory piece hands the piece to
 * ApplyPiece through `nextPiece`; any other object goes through UselessApply with `wrongItemTaken`
 * set. On the next entry, if that object was released over a piece slot, the "wrong_item" hint is
 * shown. A click on an empty slot plays the idle click and, until the spirits are revealed, shows
 * the pieces hint. A press on the assembled lock hands its point to TurningLock unless the lock is
 * already solved.
 */
#include "game/minigames/spirit_lock/Idle.h"

#include "game/minigames/spirit_lock/ApplyPiece.h"
#include "game/minigames/spirit_lock/SpiritLockIds.h"
#include "game/minigames/spirit_lock/TurningLock.h"

#include "engine/sound/SoundFx.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

const char* const FsmStates::SpiritLockStates::ControlStates::Idle::idleClickSound = "sound/sfx/sfx_m_click_idle";
bool FsmStates::SpiritLockStates::ControlStates::Idle::wrongItemTaken = false;

FsmStates::SpiritLockStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameSpiritLock>())
{
    static const MinigameSlots::Registration registration(&clearSlots);
    // Where the useless object was released, if that was recorded.
    const boost::optional<std::pair<int, int>>& at = UselessApply<Control>::releasePosition;
    if (wrongItemTaken && at)
    {
        const boost::optional<std::uint32_t> id = top.pickId(Control::nameTable(), at->first, at->second);
        // Ids from `firstSlotId` up to, but not including, `allPiecesId` are the piece slots.
        if (id && *id >= SpiritLockIds::firstSlotId && *id < SpiritLockIds::allPiecesId)
            outermost_context().postDeferredEvent(FsmEvents::ShowTextMessage(MinigameSpiritLock::hintText("wrong_item")));
    }
    // Cleared on every entry, so the hint shows at most once for each object taken.
    wrongItemTaken = false;
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    if (top.data->findPiece(event.object))
    {
        // Read and used by ApplyPiece's constructor.
        ApplyPiece::nextPiece = event.object;
        return transit<ApplyPiece>();
    }
    wrongItemTaken = true;
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::Idle::react(
    const SpiritLockEvents::EmptyPieceSlotClicked&)
{
    Fsm& machine = outermost_context();
    playSoundFx(machine.effectsSounds, soundFxList(), idleClickSound);
    if (!MinigameSpiritLock::spiritsRevealed())
        machine.showTextMessage(top.piecesHint());
    return discard_event();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::Idle::react(
    const SpiritLockEvents::AssembledLockClicked& event)
{
    if (top.data->solved)
    {
        playSoundFx(outermost_context().effectsSounds, soundFxList(), idleClickSound);
        return discard_event();
    }
    // A static hand-off, read by TurningLock as its starting point.
    TurningLock::grabPoint = LockTurn::Point{static_cast<float>(event.x), static_cast<float>(event.y)};
    return transit<TurningLock>();
}
