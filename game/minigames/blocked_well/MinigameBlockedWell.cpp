#include "game/minigames/blocked_well/MinigameBlockedWell.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameBlockedWell::returnTarget = target;
