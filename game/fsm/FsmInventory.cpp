#include "game/fsm/Fsm.h"

#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/screens/HudEvents.h"

bool Fsm::removeInventoryObject(const Name<Gamecore::InventoryObject>& name)
{
    if (!gameData || !gameData->inventory || !gameData->inventory->remove(name))
        return false;
    postEvent(HudEvents::RedrawInventory());
    return true;
}
