#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// (index, key) pairs, as the minigames order their pieces by depth.
typedef std::vector<std::pair<std::uint32_t, float>> KeyedIndices;

// Sorts the pairs ascending by their key alone; pairs with equal keys come in no promised order.
void sortPairsByKey(KeyedIndices& pairs);
