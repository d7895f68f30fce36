#include "game/minigames/rats/MinigameRats.h"
#include "game/minigames/rats/RatsEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameRats::returnTarget = target;

FsmStates::sc::result FsmStates::enterRats(Location& location)
{
    return Location::enterMinigame<MinigameRats>(location);
}
