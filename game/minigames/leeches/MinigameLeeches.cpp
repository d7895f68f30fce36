#include "game/minigames/leeches/MinigameLeeches.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameLeeches::returnTarget = target;
