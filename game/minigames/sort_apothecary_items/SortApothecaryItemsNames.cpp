/*
 * Builds the scene names once, on first use, in id order: first the six fixed objects, then fifty
 * each of shelves, item positions and items, numbered from 01. The accessors index that one array,
 * either by id or by a zero-based index added to the first id of the kind. table() wraps the same
 * storage.
 */
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsNames.h"

#include <array>
#include <cstdio>

namespace
{
typedef Name<SceneNode> Key;

const std::array<Key, SortApothecaryItemsNames::count>& names()
{
    static const std::array<Key, SortApothecaryItemsNames::count> keys = [] {
        std::array<Key, SortApothecaryItemsNames::count> made{{Key("exit"), Key("sheet"), Key("sheet_zoomed"),
                                                               Key("half_dark"), Key("fx_item_selected"),
                                                               Key("fx_item_reward")}};
        // Each kind spans 50 ids, as firstPositionId minus firstShelfId shows. For example, i 0
        // gives "shelf_01" at id 6, and i 49 gives "item_50" at id 155.
        for (unsigned i = 0; i < 50; ++i)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "shelf_%02u", i + 1);
            made[SortApothecaryItemsNames::firstShelfId + i] = Key(text);
            std::snprintf(text, sizeof(text), "shelf_%02u_item_pos", i + 1);
            made[SortApothecaryItemsNames::firstPositionId + i] = Key(text);
            std::snprintf(text, sizeof(text), "item_%02u", i + 1);
            made[SortApothecaryItemsNames::firstItemId + i] = Key(text);
        }
        return made;
    }();
    return keys;
}
}

const Name<SceneNode>& SortApothecaryItemsNames::name(std::uint32_t id)
{
    // The id must be below count, since the array's operator[] checks nothing.
    return names()[id];
}

const Name<SceneNode>& SortApothecaryItemsNames::shelf(std::uint32_t index)
{
    return names()[firstShelfId + index];
}

const Name<SceneNode>& SortApothecaryItemsNames::position(std::uint32_t index)
{
    return names()[firstPositionId + index];
}

const Name<SceneNode>& SortApothecaryItemsNames::item(std::uint32_t index)
{
    return names()[firstItemId + index];
}

const NameIndexTable& SortApothecaryItemsNames::table()
{
    static const NameIndexTable made(names().data(), names().size());
    return made;
}
