#pragma once

#include "engine/core/Name.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include <array>
#include <cstdint>

class SceneNode;
namespace Gamecore
{
struct InventoryObject;
}

// The dove cote scene's objects, each array position being the object's id: "exit", "dove",
// "bird_feeder", "seeds", the rolls "roll_01" to "roll_20" from id 4, their knots "rope_knot_01" to
// "rope_knot_20" from 24, the open doors "door_open_01" to "door_open_10" from 44, the closed doors from
// 54 and the lock pipes "lock_pipe_01" to "lock_pipe_10" from 64.
namespace DoveCoteSceneNames
{
constexpr std::uint32_t exitId = 0;
constexpr std::uint32_t doveId = 1;
constexpr std::uint32_t birdFeederId = 2;
constexpr std::uint32_t seedsId = 3;
constexpr std::uint32_t firstRollId = 4;
constexpr std::uint32_t firstKnotId = 24;
constexpr std::uint32_t firstOpenDoorId = 44;
constexpr std::uint32_t firstClosedDoorId = 54;
constexpr std::uint32_t firstLockPipeId = 64;
constexpr std::uint32_t count = 74;

extern const std::array<Name<SceneNode>, count> names;
extern const NameIndexTable table;

// The inventory objects the dove cote takes.
extern const Name<Gamecore::InventoryObject> rope;
extern const Name<Gamecore::InventoryObject> seeds;

inline bool isRollId(std::uint32_t id) { return id >= firstRollId && id < firstKnotId; }
inline bool isOpenDoorId(std::uint32_t id) { return id >= firstOpenDoorId && id < firstClosedDoorId; }
inline bool isClosedDoorId(std::uint32_t id) { return id >= firstClosedDoorId && id < firstLockPipeId; }
inline bool isLockPipeId(std::uint32_t id) { return id >= firstLockPipeId && id < count; }
}
