#pragma once

#include "engine/core/Name.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include <array>
#include <cstdint>

class SceneNode;

// The rats scene's objects, each array position being the object's id: "exit", the sack "seeds", the
// pictures "mirror_MM_PP" of mirror MM in position PP at 2 + 5 x MM + PP, the rats "rat_00" to
// "rat_09" from id 52 and the beams "beam_00" to "beam_99" from id 62.
namespace RatsSceneNames
{
constexpr std::uint32_t exitId = 0;
constexpr std::uint32_t seedsId = 1;
constexpr std::uint32_t firstMirrorId = 2;
constexpr std::uint32_t positionsPerMirror = 5;
constexpr std::uint32_t firstRatId = 52;
constexpr std::uint32_t firstBeamId = 62;
constexpr std::uint32_t count = 162;

extern const std::array<Name<SceneNode>, count> names;
extern const NameIndexTable table;

inline bool isMirrorId(std::uint32_t id) { return id >= firstMirrorId && id < firstRatId; }
inline bool isRatId(std::uint32_t id) { return id >= firstRatId && id < firstBeamId; }
inline std::uint32_t mirrorOf(std::uint32_t id) { return (id - firstMirrorId) / positionsPerMirror; }
inline std::uint32_t mirrorId(std::uint32_t mirror, std::uint32_t position)
{
    return firstMirrorId + positionsPerMirror * mirror + position;
}
}
