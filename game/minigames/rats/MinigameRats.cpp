#include "game/minigames/rats/MinigameRats.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameRats::returnTarget = target;
