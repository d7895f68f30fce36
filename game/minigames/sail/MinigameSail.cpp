#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/sail/SailEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSail::returnTarget = target;

FsmStates::sc::result FsmStates::enterSail(Location& location)
{
    return Location::enterMinigame<MinigameSail>(location);
}
