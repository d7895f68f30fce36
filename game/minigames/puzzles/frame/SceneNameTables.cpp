/*
 * Builds the fixed name arrays of three puzzles and a lookup table over each. Window cleaning's
 * array is listed by hand. The hex bones and ouija board arrays start with a few named objects,
 * and fillNumbered writes numbered names into the rest. Each table is constructed from its array
 * right after that array, so it reads an array that is already filled.
 */
#include "game/minigames/puzzles/frame/SceneNameTables.h"

#include "game/data/Inventory.h"

#include <cstdio>
#include <string>

namespace
{
typedef Name<SceneNode> Key;

// "<prefix>001" .. "<prefix>100" with the suffix, from position `first` of the array on.
template <std::size_t N>
void fillNumbered(std::array<Key, N>& keys, std::size_t first, const char* prefix, const char* suffix)
{
    // Writes exactly 100 keys, so `first` plus 100 must not pass N: hex bones fills 4..103, and
    // the ouija board fills 8..107 and 108..207.
    for (int i = 0; i < 100; ++i)
    {
        char number[12];
        // Zero-padded to three digits: i = 0 gives "001" and i = 99 gives "100".
        std::snprintf(number, sizeof(number), "%03d", i + 1);
        keys[first + static_cast<std::size_t>(i)] = Key(std::string(prefix) + number + suffix);
    }
}

std::array<Key, 104> makeHexBones()
{
    // The brace list sets the first four keys; the other 100 are value-initialized until
    // fillNumbered overwrites them.
    std::array<Key, 104> keys{{Key("exit"), Key("sack"), Key("fx_sack_sparkle"), Key("fader")}};
    fillNumbered(keys, 4, "b", "");
    return keys;
}

std::array<Key, 208> makeOuijiBoard()
{
    std::array<Key, 208> keys{{Key("back"), Key("back_no_board"), Key("exit"), Key("fx_open"), Key("planchette"),
                               Key("yes"), Key("no"), Key("goodbye")}};
    fillNumbered(keys, 8, "smb", "");
    fillNumbered(keys, 108, "smb", "_hl");
    return keys;
}
}

// Defined in this order in one file, so each array is made before its table.
const std::array<Key, 17> MinigameSceneNames::windowCleaning{
    {Key("table"), Key("table_fx"), Key("cleaning_mixture"), Key("grease_0_0"), Key("grease_1_0"),
     Key("grease_0_1"), Key("grease_1_1"), Key("grease_0_2"), Key("grease_1_2"), Key("grease_0_3"),
     Key("grease_1_3"), Key("grease_0_4"), Key("grease_1_4"), Key("sponge_dry"), Key("sponge_wet"),
     Key("correct_fx"), Key("exit")}};
const NameIndexTable MinigameSceneNames::windowCleaningTable(windowCleaning.data(), windowCleaning.size());
const Name<Gamecore::InventoryObject> MinigameSceneNames::windowCleaningMixture("mixture_grease_cleaning");
const Name<Gamecore::InventoryObject> MinigameSceneNames::windowCleaningSponge("sponge");
const Name<Gamecore::InventoryObject> MinigameSceneNames::windowCleaningSpongeWet("sponge_wet");

const std::array<Key, 104> MinigameSceneNames::hexBones = makeHexBones();
const NameIndexTable MinigameSceneNames::hexBonesTable(hexBones.data(), hexBones.size());

const std::array<Key, 208> MinigameSceneNames::ouijiBoard = makeOuijiBoard();
const NameIndexTable MinigameSceneNames::ouijiBoardTable(ouijiBoard.data(), ouijiBoard.size());
