/*
 * State in which a spirit-lock piece hangs on the cursor. Idle stores the piece in the static
 * `nextPiece` before it transits here. The constructor takes the piece, finds its slot, puts it on
 * the cursor and selects it in the HUD, and the destructor empties `nextPiece`. A click on the
 * piece's own empty slot places the piece, removes it from the inventory, starts the sparkle and
 * returns to Init. Other clicks lead to Idle, and `exit` hides the cursor sprite and plays either
 * the placed sound or the put-back sound.
 */
#include "game/minigames/spirit_lock/ApplyPiece.h"

#include "game/minigames/spirit_lock/Idle.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"

const char* const FsmStates::SpiritLockStates::ControlStates::ApplyPiece::pieceAddedSound =
    "sound/sfx/mg/spirit_lock/mg_piece_added";
boost::optional<Name<Gamecore::InventoryObject>> FsmStates::SpiritLockStates::ControlStates::ApplyPiece::nextPiece;

FsmStates::SpiritLockStates::ControlStates::ApplyPiece::ApplyPiece(my_context context)
    : my_base(context), top(this->context<MinigameSpiritLock>()), piece(nextPiece)
{
    // A function-local static, so it registers only on the first entry.
    static const MinigameSlots::Registration registration(&clearSlots);
    Fsm& machine = outermost_context();
    if (piece)
    {
        // When the record knows no slot for the piece, `index` stays empty and every slot click
        // below is refused.
        index = top.data->findPiece(*piece);
        putOnCursor(machine, *piece);
        machine.postDeferredEvent(HudEvents::SelectInventoryObject(*piece));
    }
    else
        currentCursorRequest().objectHeld = true;
    playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::pickSound);
}

FsmStates::SpiritLockStates::ControlStates::ApplyPiece::~ApplyPiece()
{
    nextPiece = boost::none;
}

void FsmStates::SpiritLockStates::ControlStates::ApplyPiece::exit()
{
    Fsm& machine = outermost_context();
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    currentCursorRequest().objectHeld = false;
    // The placed sound plays only after the piece went into its own slot.
    playSoundFx(machine.effectsSounds, soundFxList(), applied ? pieceAddedSound : MinigameFrame::putSound);
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::ApplyPiece::react(
    const SpiritLockEvents::EmptyPieceSlotClicked& event)
{
    Fsm& machine = outermost_context();
    MinigameSpiritLock::Record& record = *top.data;
    // A refusal keeps the state, so the piece stays on the cursor.
    if (!piece || !index || event.slot != *index || *index >= record.piecePlaced.size())
    {
        playSoundFx(machine.effectsSounds, soundFxList(), Idle::idleClickSound);
        machine.showTextMessage(MinigameSpiritLock::hintText("wrong_piece"));
        return discard_event();
    }
    applied = true;
    record.piecePlaced[*index] = true;
    // The piece is marked placed before the check below, so placing the last piece shows the
    // turning hint at once.
    machine.removeInventoryObject(*piece);
    top.startPutPieceFx();
    if (record.allPiecesPlaced())
        machine.showTextMessage(MinigameSpiritLock::hintText("need_to_turn_the_lock"));
    // Init lays out the slot alphas again and shows the merged pieces once all are placed.
    return transit<Init>();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::ApplyPiece::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // The click is posted again so that Idle handles it after this state is left; clicking another
    // piece therefore puts that one on the cursor.
    outermost_context().postDeferredEvent(event);
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::ApplyPiece::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::SpiritLockStates::ControlStates::ApplyPiece::react(const SpiritLockEvents::IdleClick&)
{
    return transit<Idle>();
}
