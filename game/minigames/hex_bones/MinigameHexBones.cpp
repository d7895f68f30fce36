#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/minigames/hex_bones/HexBonesEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameHexBones::returnTarget = target;

FsmStates::sc::result FsmStates::enterHexBones(Location& location)
{
    return Location::enterMinigame<MinigameHexBones>(location);
}
