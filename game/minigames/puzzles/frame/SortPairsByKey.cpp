/*
 * Orders index-key pairs by key alone; stable_sort keeps pairs with equal keys in input order.
 */
#include "game/minigames/puzzles/frame/SortPairsByKey.h"

#include <algorithm>

void FsmStates::sortPairsByKey(std::vector<KeyedIndex>& pairs)
{
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const KeyedIndex& a, const KeyedIndex& b) { return a.second < b.second; });
}
