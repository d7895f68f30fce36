#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cellar_doors/CellarDoorsEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCellarDoors::returnTarget = target;

FsmStates::sc::result FsmStates::enterCellarDoors(Location& location)
{
    return Location::enterMinigame<MinigameCellarDoors>(location);
}
