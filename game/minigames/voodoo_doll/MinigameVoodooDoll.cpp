#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/voodoo_doll/VoodooDollEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooDoll::returnTarget = target;

FsmStates::sc::result FsmStates::enterVoodooDoll(Location& location)
{
    return Location::enterMinigame<MinigameVoodooDoll>(location);
}
