/*
 * Hangs an inventory object on the cursor, and takes it off again, for the minigames: each way
 * plays a sound and may change the HUD's selection.
 */
#include "game/minigames/mixing/CarriedObject.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/screens/HudEvents.h"

void SpellmixingUtils::takeOntoCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object, bool select)
{
    const Gamecore::Inventory* inventory = gameData ? gameData->inventory.get() : nullptr;
    // The selection is asked for only when the object is carried. It is posted deferred, so the
    // HUD handles it after the current event.
    if (select && inventory && inventory->isCarried(object))
        machine.postDeferredEvent(HudEvents::SelectInventoryObject(object));
    FsmStates::putOnCursor(machine, object);
    playSoundFx(machine.effectsSounds, soundFxList(), FsmStates::MinigameFrame::pickSound);
}

void SpellmixingUtils::putDownFromCursor(Fsm& machine, const char* sound, bool clearSelection)
{
    if (clearSelection)
        machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    // The sprite is hidden if there is one; the attachment flag and the held flag are cleared
    // either way.
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    currentCursorRequest().objectHeld = false;
    playSoundFx(machine.effectsSounds, soundFxList(), sound);
}
