#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"

FsmStates::MinigameReturnTarget& FsmStates::MinigameAconiteAntidote::returnTarget = FsmStates::simpleSpellmixingReturnTarget;
