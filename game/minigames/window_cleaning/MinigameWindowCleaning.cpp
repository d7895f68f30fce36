#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameWindowCleaning::returnTarget = target;
