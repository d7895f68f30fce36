#include "game/minigames/spirit_lock/MinigameSpiritLock.h"
#include "game/minigames/spirit_lock/SpiritLockEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritLock::returnTarget = target;

FsmStates::sc::result FsmStates::enterSpiritLock(Location& location)
{
    return Location::enterMinigame<MinigameSpiritLock>(location);
}
