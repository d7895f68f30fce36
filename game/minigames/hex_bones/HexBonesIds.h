#pragma once

#include <cstdint>

// Places in the hex bones' scene-object name table of the objects both the top state and the play states
// name.
namespace HexBonesIds
{
const std::uint32_t sackId = 1;
const std::uint32_t sparkleId = 2;
}
