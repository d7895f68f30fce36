#pragma once

#include "engine/core/Name.h"

#include <array>
#include <cstdint>

class NameIndexTable;
class SceneNode;

// The voodoo doll's scene-object names, each name's position being the object's id: "exit", the pentagram,
// the riddle, the side slots, the middle, the ingredients on the doll and the doll's parts.
namespace VoodooDollNames
{
constexpr std::uint32_t exitId = 0;
constexpr std::uint32_t pentagramId = 1;
constexpr std::uint32_t riddleId = 2;
// "slot_01" to "slot_20": id 2 + the slot's number.
constexpr std::uint32_t firstSlotId = 3;
constexpr std::uint32_t lastSlotId = 22;
constexpr std::uint32_t centralSlotId = 23;
// "ingredient_01" to "ingredient_20": id 24 + the ingredient's index.
constexpr std::uint32_t firstIngredientId = 24;
constexpr std::uint32_t lastIngredientId = 43;
constexpr std::uint32_t count = 64;

const std::array<Name<SceneNode>, count>& names();
const NameIndexTable& table();

inline bool isSideSlotId(std::uint32_t id) { return id >= firstSlotId && id <= lastSlotId; }
inline bool isIngredientId(std::uint32_t id) { return id >= firstIngredientId && id <= lastIngredientId; }

// The object that shows ingredient k on the doll.
const Name<SceneNode>& ingredientObject(unsigned ingredient);
// The object of spot s of a doll with `ingredients` ingredients: a side slot, or the middle for the last.
const Name<SceneNode>& spotObject(unsigned spot, unsigned ingredients);
}
