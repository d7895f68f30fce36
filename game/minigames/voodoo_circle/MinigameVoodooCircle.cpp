#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameVoodooCircle::returnTarget = target;
