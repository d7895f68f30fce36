/*
 * Gives the fixed scene-object ids their configuration tags through a table indexed by id, and
 * defines the fixed names the mortar minigames share.
 */
#include "game/minigames/mixing/SceneObjectIds.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneNode.h"
#include "game/data/Inventory.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace SceneObjectIds
{
namespace
{
// Ids 20 and 42 to 56 and 59; the rest are filled from elsewhere in the configuration.
const char* const tags[count] = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "loa_bottle_slot",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "",
    "full_bottle", "loa_shining", "loa_black", "loa_mask", "mortar", "mortar_with_ingredients", "mortar_full",
    "mortar_mixture_ready", "pestle_outside_mortar", "pestle_in_mortar", "riddle", "hint_back", "hint_back_fx",
    "hint_cw", "hint_ccw",
    "", "",
    "fx_put_into_mortar",
};
}

// Any id from count on gets the empty tag, the same as the unnamed ids, so callers need no range
// check of their own.
const char* tag(unsigned int id)
{
    return id < count ? tags[id] : "";
}

// The two count-text ids have empty tags; instead, these fixed names are given to the nodes the
// minigame creates.
const char* const hintTextCwName = "hint_text_cw";
const char* const hintTextCcwName = "hint_text_ccw";
}

const Name<SceneNode> exitObjectName("exit");
const Name<SceneNode> graveyardAshBigName("graveyard_ash_big");
const Name<SceneNode> holyWaterBigName("holy_water_big");
const Name<StringBase> graveyardAshTooltipKey("spellmixing/banish_spirits/tooltips/graveyard_ash");
const Name<StringBase> holyWaterTooltipKey("spellmixing/banish_spirits/tooltips/holy_water");
const Name<InventoryObject> redStringItem("red_string");
const Name<InventoryObject> plateItem("plate");
}
}
}
