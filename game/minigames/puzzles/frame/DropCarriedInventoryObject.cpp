/*
 * Drops the object carried over a minigame. The cursor sprite is hidden and no other is allowed,
 * and the HUD selection is cleared by a deferred event. The cursor request then holds nothing and
 * the put sound plays.
 */
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/HudEvents.h"

void FsmStates::dropCarriedInventoryObject(Fsm& machine)
{
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    currentCursorRequest().objectHeld = false;
    playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::putSound);
}
