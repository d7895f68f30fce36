#pragma once

#include "engine/core/Serializable.h"
#include "engine/core/SerializeArchive.h"

#include <cstdint>

namespace Gamecore
{
// Saved state of entries keyed by name hash (zones, locations, objects): the count, then each entry's
// key and its nested object in ascending key order. Loading applies a stored entry onto the entry of
// that key in the freshly read data and skips the ones the data no longer defines, so a game saved
// before the data files changed still loads. The stored count only bounds the loop: an archive that
// runs out of values ends it with the archive's exception. `entryOf(mapped value)` gives the entry's
// `Serializable`.
template <class Map, class EntryOf>
void serializeKeyedCollection(SerializeArchive& archive, Map& entries, EntryOf entryOf)
{
    if (archive.isSaving())
    {
        unsigned int count = static_cast<unsigned int>(entries.size());
        archive % count;
        for (auto& entry : entries)
        {
            unsigned int key = entry.first;
            archive % key;
            archive % entryOf(entry.second);
        }
    }
    else if (archive.isLoading())
    {
        unsigned int count = 0;
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            unsigned int key = 0;
            archive % key;
            auto found = entries.find(static_cast<std::uint32_t>(key));
            if (found != entries.end())
                archive % entryOf(found->second);
            else
                archive.skip();
        }
    }
}
}
