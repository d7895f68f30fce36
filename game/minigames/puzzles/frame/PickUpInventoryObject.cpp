/*
 * Picks up an inventory object over a minigame by combining the cursor attachment with the HUD
 * selection and the pick sound.
 */
#include "game/minigames/puzzles/frame/PickUpInventoryObject.h"

#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/screens/HudEvents.h"

void FsmStates::pickUpInventoryObject(Fsm& machine, const Name<Gamecore::InventoryObject>& object)
{
    putOnCursor(machine, object);
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(object));
    currentCursorRequest().objectHeld = true;
    // The sound plays even when the inventory has no picture for the object.
    playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::pickSound);
}
