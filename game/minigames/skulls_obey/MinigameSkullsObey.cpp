#include "game/minigames/skulls_obey/MinigameSkullsObey.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSkullsObey::returnTarget = target;
