#include "game/minigames/hex_bones/MinigameHexBones.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameHexBones::returnTarget = target;
