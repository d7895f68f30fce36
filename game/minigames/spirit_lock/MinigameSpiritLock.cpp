#include "game/minigames/spirit_lock/MinigameSpiritLock.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritLock::returnTarget = target;
