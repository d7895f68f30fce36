#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"

FsmStates::MinigameReturnTarget& FsmStates::MinigameSpiritRevealingMixture::returnTarget = FsmStates::simpleSpellmixingReturnTarget;
