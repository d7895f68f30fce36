#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"
#include "game/minigames/banish_spirits/BanishSpiritsEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameBanishSpirits::returnTarget = target;

FsmStates::sc::result FsmStates::enterBanishSpirits(Location& location)
{
    return Location::enterMinigame<MinigameBanishSpirits>(location);
}
