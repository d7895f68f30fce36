#include "game/minigames/leeches/MinigameLeeches.h"
#include "game/minigames/leeches/LeechesEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameLeeches::returnTarget = target;

FsmStates::sc::result FsmStates::enterLeeches(Location& location)
{
    return Location::enterMinigame<MinigameLeeches>(location);
}
