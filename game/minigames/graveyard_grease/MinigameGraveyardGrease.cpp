#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"

FsmStates::MinigameReturnTarget& FsmStates::MinigameGraveyardGrease::returnTarget = FsmStates::simpleSpellmixingReturnTarget;
