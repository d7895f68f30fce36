#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCellarDoors::returnTarget = target;
