#pragma once

#include "game/minigames/spirit_lock/SpiritLockRecord.h"

#include <cstdint>

// Places in the spirit lock's scene-object name table: "exit", the lock, the piece slots "piece_01" to
// "piece_20", the merged pieces and the star over the lock.
namespace SpiritLockIds
{
const std::uint32_t lockId = 1;
const std::uint32_t firstSlotId = 2;
const std::uint32_t allPiecesId = firstSlotId + Gamecore::Minigames::Puzzles::SpiritLock::maxPieces;
const std::uint32_t overlayStarId = allPiecesId + 1;
const std::uint32_t tableSize = overlayStarId + 1;
}
