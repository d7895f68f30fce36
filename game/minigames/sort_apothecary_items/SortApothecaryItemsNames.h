#pragma once

#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include "engine/core/Name.h"

#include <cstdint>

class SceneNode;

// The scene objects of the sort apothecary items minigame by id: "exit", "sheet", "sheet_zoomed",
// "half_dark", "fx_item_selected", "fx_item_reward", then "shelf_01" to "shelf_50", "shelf_01_item_pos"
// to "shelf_50_item_pos" and "item_01" to "item_50".
namespace SortApothecaryItemsNames
{
const std::uint32_t exitId = 0;
const std::uint32_t sheetId = 1;
const std::uint32_t sheetZoomedId = 2;
const std::uint32_t halfDarkId = 3;
const std::uint32_t selectedFxId = 4;
const std::uint32_t rewardFxId = 5;
const std::uint32_t firstShelfId = 6;
const std::uint32_t firstPositionId = 56;
const std::uint32_t firstItemId = 106;
const std::uint32_t count = 156;

inline bool isShelfId(std::uint32_t id) { return id >= firstShelfId && id < firstPositionId; }
inline bool isItemId(std::uint32_t id) { return id >= firstItemId && id < count; }

// The name of that id; the ids are below `count`.
const Name<SceneNode>& name(std::uint32_t id);
const Name<SceneNode>& shelf(std::uint32_t index);
const Name<SceneNode>& position(std::uint32_t index);
const Name<SceneNode>& item(std::uint32_t index);

const NameIndexTable& table();
}
