// The sort apothecary items configuration ("/minigames/sort_apothecary_items/_config.xml"), read from its
// place in the tree by the frame's reading for the top state (the scripts) and by the record, which draws
// the start arrangement as it reads; then the shelves are swapped about, solved and the file read again.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>

MW_FUZZ_TARGET(sortapothecary)
{
    namespace SortApothecaryItems = Gamecore::Minigames::Puzzles::SortApothecaryItems;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/sort_apothecary_items/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(SortApothecaryItems::configPath, SortApothecaryItems::configRoot);
        for (const char* script : {"onEnter", "onExit", "onSolve", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    SortApothecaryItems::Minigame record;
    if (record.loaded)
    {
        const std::size_t count = record.items.size();
        if (count > SortApothecaryItems::maxItems || record.shelves.size() != count)
            std::abort();
        if (record.countItemsInPlace() != record.lockedItems.size() + record.numRandomLockedItems)
            std::abort();
        for (std::uint32_t locked : record.lockedItems)
            if (!record.isItemInPlace(locked))
                std::abort();
        for (const SortApothecaryItems::Item& item : record.items)
            if (item.isMissing() && record.findShelfOfItem(item.index))
                std::abort();
        for (std::uint32_t shelf = 0; shelf + 1 < count; ++shelf)
            record.swapShelves(shelf, shelf + 1);
        record.countRewardsOnShelves();
        record.solve();
        if (record.countItemsInPlace() != count)
            std::abort();
        record.loadConfig();
    }
    FuzzRig::clearScratch();
}
