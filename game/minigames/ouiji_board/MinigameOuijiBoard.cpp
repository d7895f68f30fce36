#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/OuijiBoardEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameOuijiBoard::returnTarget = target;

FsmStates::sc::result FsmStates::enterOuijiBoard(Location& location)
{
    return Location::enterMinigame<MinigameOuijiBoard>(location);
}
