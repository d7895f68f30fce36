#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/blocked_well/BlockedWellEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameBlockedWell::returnTarget = target;

FsmStates::sc::result FsmStates::enterBlockedWell(Location& location)
{
    return Location::enterMinigame<MinigameBlockedWell>(location);
}
