#pragma once

class Fsm;

namespace FsmStates
{
// Puts the inventory object carried over a minigame back: the sprite under the cursor goes, the HUD's
// selection is cleared at the next delivery, the cursor no longer holds an object, and the put sound
// plays.
void dropCarriedInventoryObject(Fsm& machine);
}
