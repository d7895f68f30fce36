/*
 * Counts the true entries of the vector, narrowed to 32 bits.
 */
#include "game/minigames/puzzles/frame/CountSetFlags.h"

#include <algorithm>

std::uint32_t Gamecore::Minigames::Puzzles::countSetFlags(const std::vector<bool>& flags)
{
    return static_cast<std::uint32_t>(std::count(flags.begin(), flags.end(), true));
}
