#include "game/minigames/dove_cote/MinigameDoveCote.h"
#include "game/minigames/dove_cote/DoveCoteEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameDoveCote::returnTarget = target;

FsmStates::sc::result FsmStates::enterDoveCote(Location& location)
{
    return Location::enterMinigame<MinigameDoveCote>(location);
}
