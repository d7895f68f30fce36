/*
 * Gives each voodoo circle scene object a fixed index into its name table, in blocks: garbage 2 to
 * 21, moved garbage 22 to 41, spell items 42 to 51, placed items 52 to 61, the central slot 62,
 * regular slots 63 to 72 and shapes 73 to 92, then single objects up to tableSize.
 */
#pragma once

#include <cstdint>

namespace FsmStates
{
// The voodoo circle's scene-object ids: positions in its name table.
namespace VoodooCircleIds
{
constexpr std::uint32_t exitId = 0;
constexpr std::uint32_t mossId = 1;
constexpr std::uint32_t firstGarbageId = 2;
constexpr std::uint32_t firstMovedGarbageId = 22;
constexpr std::uint32_t firstSpellItemId = 42;
constexpr std::uint32_t firstPlacedItemId = 52;
constexpr std::uint32_t centralSlotId = 62;
constexpr std::uint32_t firstSlotId = 63;
constexpr std::uint32_t firstShapeId = 73;
constexpr std::uint32_t ambientId = 93;
constexpr std::uint32_t flashId = 94;
constexpr std::uint32_t spiritsId = 95;
constexpr std::uint32_t dollId = 96;
constexpr std::uint32_t faderId = 97;
constexpr std::uint32_t tableSize = 98;

// The ranges are half-open. Garbage ids 2 to 21 give twenty ids, matching maxGarbageObjects; id 22
// is already moved garbage.
inline bool isGarbageId(std::uint32_t id) { return id >= firstGarbageId && id < firstMovedGarbageId; }
inline bool isSpellItemId(std::uint32_t id) { return id >= firstSpellItemId && id < firstPlacedItemId; }
inline bool isSlotId(std::uint32_t id) { return id >= firstSlotId && id < firstShapeId; }
}
}
