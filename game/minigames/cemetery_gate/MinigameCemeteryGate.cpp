#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameCemeteryGate::returnTarget = target;
