#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsEntry.h"

#include "game/screens/location/Location.h"

namespace
{
FsmStates::MinigameReturnTarget target;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSortApothecaryItems::returnTarget = target;

FsmStates::sc::result FsmStates::enterSortApothecaryItems(Location& location)
{
    return Location::enterMinigame<MinigameSortApothecaryItems>(location);
}
