#pragma once

#include "engine/core/Name.h"

class Fsm;
namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
// Hangs an inventory object on the cursor over a minigame: its picture goes on the machine's
// carried-object sprite when the inventory draws one for it (otherwise the sprite is left without a
// picture, so that it cannot show an object carried before), and the machine's carrying flag and the
// cursor request's held-object flag are set in every case, so that the HUD and the input handlers
// treat the cursor as holding it also when it has no picture. `dropCarriedInventoryObject` undoes it.
void putOnCursor(Fsm& machine, const Name<Gamecore::InventoryObject>& object);
}
