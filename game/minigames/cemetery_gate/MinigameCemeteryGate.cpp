#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/minigames/cemetery_gate/CemeteryGateEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCemeteryGate::returnTarget = target;

FsmStates::sc::result FsmStates::enterCemeteryGate(Location& location)
{
    return Location::enterMinigame<MinigameCemeteryGate>(location);
}
