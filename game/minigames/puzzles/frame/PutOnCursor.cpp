/*
 * Looks the object up in the global inventory, when there is one, and updates the machine's cursor
 * sprite and carrying flags from the result.
 */
#include "game/minigames/puzzles/frame/PutOnCursor.h"

#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"

void FsmStates::putOnCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object)
{
    // With no game data or no inventory, the object counts as unknown and the sprite is cleared
    // below.
    const Gamecore::InventoryObject* found =
        gameData && gameData->inventory ? gameData->inventory->find(object) : nullptr;
    if (machine.attachedCursorSprite)
    {
        // Without a picture of its own the sprite draws nothing, never the object carried before.
        if (found && found->texture)
        {
            machine.attachedCursorSprite->setPicture(createTextureInst(found->texture));
            machine.attachedCursorSprite->setVisible(true);
        }
        else
            machine.attachedCursorSprite->clearPicture();
    }
    // Set outside the sprite check, so a machine without a cursor sprite still records the carried
    // object.
    machine.attachedCursorAllowed = true;
    currentCursorRequest().objectHeld = true;
}
