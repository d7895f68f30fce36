#include "game/minigames/piano/MinigamePiano.h"
#include "game/minigames/piano/PianoEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigamePiano::returnTarget = target;

FsmStates::sc::result FsmStates::enterPiano(Location& location)
{
    return Location::enterMinigame<MinigamePiano>(location);
}
