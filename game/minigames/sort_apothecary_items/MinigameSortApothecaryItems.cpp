#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSortApothecaryItems::returnTarget = target;
