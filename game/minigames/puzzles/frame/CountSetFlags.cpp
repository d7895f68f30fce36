#include "game/minigames/puzzles/frame/CountSetFlags.h"

#include <algorithm>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
std::size_t countSetFlags(const std::vector<bool>& flags)
{
    return static_cast<std::size_t>(std::count(flags.begin(), flags.end(), true));
}
}
}
}
