/*
 * Builds the table of the doll's scene-object names once, with each name at the position that is
 * its id, and answers the id-to-name lookups. makeNames fills ids 0 to 2, twenty side slots,
 * twenty ingredients and the middle, then places the doll's parts at positions 44 to 63. names()
 * and table() are built on their first call and kept from then on.
 */
#include "game/minigames/voodoo_doll/VoodooDollNames.h"

#include "game/minigames/puzzles/frame/NameIndexTable.h"

#include <cstdio>
#include <string>

namespace
{
typedef Name<SceneNode> Key;

std::array<Key, VoodooDollNames::count> makeNames()
{
    std::array<Key, VoodooDollNames::count> keys{{Key("exit"), Key("pentagram"), Key("riddle")}};
    const auto numbered = [](const char* prefix, int number) {
        char text[24];
        // For example, the prefix "slot_" and the number 1 give "slot_01".
        std::snprintf(text, sizeof(text), "%s%02d", prefix, number);
        return Key(text);
    };
    for (int i = 0; i < 20; ++i)
    {
        keys[VoodooDollNames::firstSlotId + i] = numbered("slot_", i + 1);
        keys[VoodooDollNames::firstIngredientId + i] = numbered("ingredient_", i + 1);
    }
    keys[VoodooDollNames::centralSlotId] = Key("slot_central");
    const char* const parts[] = {"doll_sticks",       "doll_string",      "doll_moss",        "doll_muslin_bandage",
                                 "doll_sewing_kit",   "doll_glue",        "doll_two_buttons", "doll_maiden_hair",
                                 "doll_lipstick",     "doll_maiden_dress_piece"};
    for (int i = 0; i < 10; ++i)
    {
        // Positions 44 to 53 take the listed parts, and positions 54 to 63 take "doll_11" to
        // "doll_20", which fills the array up to count 64.
        keys[44 + i] = Key(parts[i]);
        keys[54 + i] = numbered("doll_", 11 + i);
    }
    return keys;
}
}

const std::array<Key, VoodooDollNames::count>& VoodooDollNames::names()
{
    static const std::array<Key, count> keys = makeNames();
    return keys;
}

const NameIndexTable& VoodooDollNames::table()
{
    static const NameIndexTable ids(names().data(), names().size());
    return ids;
}

const Key& VoodooDollNames::ingredientObject(unsigned ingredient)
{
    return names()[firstIngredientId + ingredient];
}

const Key& VoodooDollNames::spotObject(unsigned spot, unsigned ingredients)
{
    // For example, with 5 ingredients spot 4 is "slot_central", while spot 0 is id 3, "slot_01".
    return spot + 1 == ingredients ? names()[centralSlotId] : names()[firstSlotId + spot];
}
