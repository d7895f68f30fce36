#include "game/minigames/voodoo_circle/Idle.h"

#include "game/minigames/voodoo_circle/Drawing.h"

#include "game/minigames/puzzles/frame/UselessApply.h"

FsmStates::sc::result FsmStates::VoodooCircleStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    const MinigameVoodooCircle& top = context<MinigameVoodooCircle>();
    if (event.object.matches(Drawing::chalk()) && top.data->isReadyForDrawing())
        return transit<Drawing>();
    return UselessApply<Control>::enter(*this, event.object);
}
