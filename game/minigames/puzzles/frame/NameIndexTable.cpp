/*
 * Maps each scene-object name, stripped of its instance, to its array position for reverse lookup.
 */
#include "game/minigames/puzzles/frame/NameIndexTable.h"

// The stored count is the array's length, even when repeated names leave the map with fewer
// entries.
NameIndexTable::NameIndexTable(const Name<SceneNode>* keys, std::size_t count)
    : count(static_cast<std::uint32_t>(count))
{
    for (std::size_t i = 0; i < count; ++i)
        ids[keys[i].withInstance(-1)] = static_cast<std::uint32_t>(i);
}

boost::optional<std::uint32_t> NameIndexTable::find(const Name<SceneNode>& name) const
{
    const auto found = ids.find(name.withInstance(-1));
    if (found == ids.end())
        return boost::none;
    return found->second;
}
