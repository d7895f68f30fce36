#include "game/fsm/Fsm.h"

#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/SpellBook.h"
#include "game/screens/HudEvents.h"

namespace
{
// The tutorial bubbles about the inventory, offered one at a time as objects arrive.
const int arrivalBubbles[] = {0, 2, 3};
}

bool Fsm::addInventoryObject(const Name<Gamecore::InventoryObject>& name, bool withEffect)
{
    // Taking erases the inventory's definition, which may own the name the caller passed.
    const Name<Gamecore::InventoryObject> object = name;
    if (!gameData || !gameData->inventory)
        return false;
    // Without a shown HUD there is no strip to fly into.
    if (findHudInvisible())
        withEffect = false;
    if (!gameData->inventory->take(object))
        return false;
    if (gameData->spellBook)
        gameData->spellBook->setIngredientFound(object);
    if (withEffect)
    {
        postEvent(HudEvents::PlayAddInventoryObjectFx(object, this));
    }
    else
    {
        postEvent(HudEvents::ScrollInventory(0));
        postEvent(HudEvents::RedrawInventory());
    }
    return true;
}

bool Fsm::removeInventoryObject(const Name<Gamecore::InventoryObject>& object)
{
    if (!gameData || !gameData->inventory || !gameData->inventory->remove(object))
        return false;
    postEvent(HudEvents::RedrawInventory());
    return true;
}

void Fsm::moveInventoryObject(const Name<Gamecore::InventoryObject>& object, int position)
{
    if (!gameData || !gameData->inventory)
        return;
    gameData->inventory->moveTo(object, position);
    postEvent(HudEvents::RedrawInventory());
}

void Fsm::onObjectArrived(const Name<Gamecore::InventoryObject>&)
{
    processEvent(HudEvents::ScrollInventory(0));
    processEvent(HudEvents::RedrawInventory());
}

void Fsm::onArrivalShown(const Name<Gamecore::InventoryObject>&)
{
    for (int type : arrivalBubbles)
        if (showHintBubble(type))
            return;
}
