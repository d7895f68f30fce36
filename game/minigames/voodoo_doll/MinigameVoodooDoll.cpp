#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooDoll::returnTarget = target;
