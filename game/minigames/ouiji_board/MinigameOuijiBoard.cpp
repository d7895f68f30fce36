#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameOuijiBoard::returnTarget = target;
