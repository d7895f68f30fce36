#pragma once

#include <cstddef>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
// How many flags of the list are set.
std::size_t countSetFlags(const std::vector<bool>& flags);
}
}
}
