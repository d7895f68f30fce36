#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace FsmStates
{
// An index with the float key it is ordered by (a bone and the depth of its slot, a sail's part and
// its depth).
typedef std::pair<std::uint32_t, float> KeyedIndex;

// Orders the pairs ascending by their keys alone; pairs of equal keys keep the order they came in,
// so the result is the same on every run.
void sortPairsByKey(std::vector<KeyedIndex>& pairs);
}
