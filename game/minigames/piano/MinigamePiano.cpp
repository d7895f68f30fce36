#include "game/minigames/piano/MinigamePiano.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigamePiano::returnTarget = target;
