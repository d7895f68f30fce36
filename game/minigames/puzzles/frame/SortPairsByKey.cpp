#include "game/minigames/puzzles/frame/SortPairsByKey.h"

#include <algorithm>

void sortPairsByKey(KeyedIndices& pairs)
{
    std::sort(pairs.begin(), pairs.end(),
              [](const std::pair<std::uint32_t, float>& a, const std::pair<std::uint32_t, float>& b) {
                  return a.second < b.second;
              });
}
