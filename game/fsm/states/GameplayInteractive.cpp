/*
 * Entering interactive play posts a deferred request to show the location HUD.
 */
#include "game/fsm/states/GameplayInteractive.h"

#include "game/screens/HudEvents.h"

FsmStates::GameplayInteractive::GameplayInteractive(my_context context) : my_base(context)
{
    outermost_context().postDeferredEvent(HudEvents::ShowHud("/hud/location/hud.gui"));
}
