#pragma once

#include "engine/core/Name.h"

class SceneNode;
class StringBase;

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Spellmixing
{
// The ids through which the shared mixing code names the objects of a mortar minigame's scene. Each
// configuration binds them to its own layout's object names.
namespace SceneObjectIds
{
constexpr unsigned int count = 60;
constexpr unsigned int maxIngredients = 20;

constexpr unsigned int firstLoaSlot = 0;   // loa slot k is id k
constexpr unsigned int loaBottleSlot = 20;
constexpr unsigned int firstIngredient = 21; // ingredient k lying on the loa is id 21 + k
constexpr unsigned int bottleInLoa = 41;
constexpr unsigned int fullBottle = 42;
constexpr unsigned int loaShining = 43;
constexpr unsigned int loaBlack = 44;
constexpr unsigned int loaMask = 45;
constexpr unsigned int mortar = 46;
constexpr unsigned int mortarWithIngredients = 47;
constexpr unsigned int mortarFull = 48;
constexpr unsigned int mortarMixtureReady = 49;
constexpr unsigned int pestleOutsideMortar = 50;
constexpr unsigned int pestleInMortar = 51;
constexpr unsigned int riddle = 52;
constexpr unsigned int hintBack = 53;
constexpr unsigned int hintBackFx = 54;
constexpr unsigned int hintCw = 55;
constexpr unsigned int hintCcw = 56;
constexpr unsigned int hintTextCw = 57;
constexpr unsigned int hintTextCcw = 58;
constexpr unsigned int fxPutIntoMortar = 59;

// The "scene_objects" tag that names the id's object in a configuration; empty for the ids that other
// elements or fixed names fill (the loa slots, the ingredients, the bottle, the count texts) and for
// ids from `count` on.
const char* tag(unsigned int id);

// The fixed node names of the two count texts, which the minigame creates itself.
extern const char* const hintTextCwName;
extern const char* const hintTextCcwName;
}

// Names the mortar minigames use, built once at start-up.
extern const Name<SceneNode> exitObjectName;
extern const Name<SceneNode> graveyardAshBigName;
extern const Name<SceneNode> holyWaterBigName;
extern const Name<StringBase> graveyardAshTooltipKey;
extern const Name<StringBase> holyWaterTooltipKey;
extern const Name<InventoryObject> redStringItem;
extern const Name<InventoryObject> plateItem;
}
}
}
