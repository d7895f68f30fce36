/*
 * Runs the state in which the ash rides on the cursor. On entry the ash is put on the cursor,
 * selected in the HUD, and the pick sound plays. On every exit either the use sound plays or the
 * ash is dropped back. Only a door click consumes the ash and moves on to the letter reveal; every
 * other click returns to Init.
 */
#include "game/minigames/cellar_doors/ApplyAsh.h"

#include "game/minigames/cellar_doors/FxRevealLetters.h"

#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/screens/HudEvents.h"

const char* const FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::ashesUseSound =
    "sound/sfx/mg/cellar_doors/mg_ashes_use";

FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::ApplyAsh(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    putOnCursor(machine, MinigameCellarDoors::ash());
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(MinigameCellarDoors::ash()));
    playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::pickSound);
}

void FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::exit()
{
    Fsm& machine = outermost_context();
    if (applied)
        playSoundFx(machine.effectsSounds, soundFxList(), ashesUseSound);
    else
        dropCarriedInventoryObject(machine);
    // Cleared on every exit, whichever way the state was left.
    currentCursorRequest().objectHeld = false;
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::react(const CellarDoorsEvents::DoorsClicked&)
{
    outermost_context().removeInventoryObject(MinigameCellarDoors::ash());
    context<MinigameCellarDoors>().data->lettersRevealed = true;
    // Set before the transition, because exit runs during it and reads this flag.
    applied = true;
    return transit<FxRevealLetters>();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // Posted again so the click is handled anew once the ash has been dropped.
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::CellarDoorsStates::ControlStates::ApplyAsh::react(const CellarDoorsEvents::IdleClick&)
{
    return transit<Init>();
}
