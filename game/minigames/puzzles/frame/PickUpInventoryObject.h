#pragma once

#include "engine/core/Name.h"

class Fsm;
namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
// Takes an inventory object onto the cursor over a minigame: its picture on the carried-object sprite
// (`putOnCursor`), the HUD's selection of it at the next delivery, the cursor holding it, and the pick
// sound. `dropCarriedInventoryObject` puts it back.
void pickUpInventoryObject(Fsm& machine, const Name<Gamecore::InventoryObject>& object);
}
