#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"
#include "game/minigames/voodoo_circle/VoodooCircleEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooCircle::returnTarget = target;

FsmStates::sc::result FsmStates::enterVoodooCircle(Location& location)
{
    return Location::enterMinigame<MinigameVoodooCircle>(location);
}
