#include "game/minigames/dove_cote/MinigameDoveCote.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameDoveCote::returnTarget = target;
