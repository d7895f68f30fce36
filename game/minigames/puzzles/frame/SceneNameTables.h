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

// The scene-object names of the first puzzles, each array's positions being the objects' ids, and
// the tables that turn a picked object's name back into its id. Made before `main`, in the order
// window cleaning, hex bones, ouija board.
namespace MinigameSceneNames
{
// Window cleaning: the table, its mixture, the ten grease sections "grease_<column>_<row>" at
// 3 + 2 x row + column, the two sponges, the success effect and "exit".
extern const std::array<Name<SceneNode>, 17> windowCleaning;
extern const NameIndexTable windowCleaningTable;
constexpr std::uint32_t windowCleaningFirstGrease = 3;
constexpr std::uint32_t windowCleaningGreaseCount = 10;
inline std::uint32_t windowCleaningGreaseColumn(std::uint32_t id) { return (id - windowCleaningFirstGrease) % 2; }
inline std::uint32_t windowCleaningGreaseRow(std::uint32_t id) { return (id - windowCleaningFirstGrease) / 2; }
// The inventory objects window cleaning takes: the cleaning mixture, the dry and the wet sponge.
extern const Name<Gamecore::InventoryObject> windowCleaningMixture;
extern const Name<Gamecore::InventoryObject> windowCleaningSponge;
extern const Name<Gamecore::InventoryObject> windowCleaningSpongeWet;

// Hex bones: "exit", the sack, its sparkle, the fader, then the bones "b001" to "b100" from id 4.
extern const std::array<Name<SceneNode>, 104> hexBones;
extern const NameIndexTable hexBonesTable;
constexpr std::uint32_t hexBonesFirstBone = 4;

// Ouija board: the board and its empty back, "exit", the opening effect, the planchette, the three
// answers, the symbols "smb001" to "smb100" from id 8 and their highlights "smb001_hl" to "smb100_hl"
// from id 108.
extern const std::array<Name<SceneNode>, 208> ouijiBoard;
extern const NameIndexTable ouijiBoardTable;
constexpr std::uint32_t ouijiBoardFirstSymbol = 8;
constexpr std::uint32_t ouijiBoardFirstHighlight = 108;
}
