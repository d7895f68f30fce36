#include "game/minigames/sail/MinigameSail.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSail::returnTarget = target;
