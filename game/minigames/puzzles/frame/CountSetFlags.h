#pragma once

#include <cstdint>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
// How many flags of the list are set.
std::uint32_t countSetFlags(const std::vector<bool>& flags);
}
}
}
