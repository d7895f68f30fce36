#include "game/minigames/banish_spirits/MinigameBanishSpirits.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameBanishSpirits::returnTarget = target;
