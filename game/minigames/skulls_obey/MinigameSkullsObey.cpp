#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/skulls_obey/SkullsObeyEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSkullsObey::returnTarget = target;

FsmStates::sc::result FsmStates::enterSkullsObey(Location& location)
{
    return Location::enterMinigame<MinigameSkullsObey>(location);
}
