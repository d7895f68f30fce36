#pragma once

#include <cstdint>
#include <vector>

// The game's window icon, held in the program: a square picture of 32-bit ARGB pixels, rows top down.
struct GameIcon
{
    static constexpr int size = 32;
    static std::vector<std::uint32_t> pixels();
};
