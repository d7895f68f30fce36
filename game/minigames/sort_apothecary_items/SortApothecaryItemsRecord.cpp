/*
 * Holds the apothecary cabinet's state: the items, locked items, random lock count, swap time and
 * riddle font and colour read from the XML configuration, and which item stands on which shelf.
 * Item i's home is shelf i, and `shelves` maps each shelf to the index of the item on it, or to
 * none when the shelf is empty. The constructor's `loadConfig` ends by drawing a start arrangement
 * through random swaps, so that exactly the locked items plus the random count stand at home.
 * `serialize` writes the flags and the shelves, and on load it takes the saved shelves only when
 * they fit the current items.
 */
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"

#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/MinigameConfig.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <cstdio>
#include <utility>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace SortApothecaryItems
{
const char* const configPath = "/minigames/sort_apothecary_items/_config.xml";
const char* const configRoot = "sort_apothecary_items";

namespace
{
// True only when the inventory records the object as taken at some point and it is no longer
// carried.
bool wasTakenAndPut(const Name<InventoryObject>& object)
{
    // Without a running game nothing was ever taken.
    if (!gameData || !gameData->inventory)
        return false;
    return gameData->inventory->wasTaken(object) && !gameData->inventory->isCarried(object);
}
}

Minigame::Minigame()
{
    loadConfig();
}

void Minigame::loadConfig()
{
    // The lambda clears both lists first, so a reload does not append to the old ones; any
    // InvalidValue it throws rejects the configuration.
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        items.clear();
        lockedItems.clear();
        const TiXmlElement* root = config.root();
        const unsigned quantity = TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "shelves"), "quantity");

        const TiXmlElement* list = TiXmlExt::childElement(root, "items");
        for (const TiXmlElement* element = list->FirstChildElement("item"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            // The scene has objects for no more items.
            if (items.size() >= maxItems)
                throw MinigameConfig::InvalidValue("item", "");
            Item item;
            // The position in the list is the item's index, and so also its home shelf.
            item.index = static_cast<std::uint32_t>(items.size());
            item.id = TiXmlExt::attribute<std::string>(element, "id");
            item.tooltip = TiXmlExt::attribute<std::string>(element, "tooltip");
            // Without this attribute the item stays plain and always stands in the cabinet.
            if (element->Attribute("inventory_item"))
                item.inventoryItem =
                    Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "inventory_item")).withInstance(-1);
            if (element->Attribute("reward"))
                item.reward = TiXmlExt::attribute<bool>(element, "reward");
            items.push_back(std::move(item));
        }
        // The counts must match: 12 items with a quantity of 10 are refused.
        if (items.size() != quantity)
            throw MinigameConfig::InvalidValue("shelves", "quantity");

        const TiXmlElement* locked = TiXmlExt::childElement(root, "locked_items");
        for (const TiXmlElement* element = locked->FirstChildElement("item"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            const unsigned index = TiXmlExt::attribute<unsigned int>(element, "index");
            // A missing item may be absent from the cabinet, so it cannot start locked at home.
            if (index >= items.size() || items[index].isMissing())
                throw MinigameConfig::InvalidValue("item", "index");
            // A set, so two entries for index 3 count as one locked item.
            lockedItems.insert(index);
        }
        numRandomLockedItems =
            TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "num_random_locked_items"), "value");
        swapItemsTime = TiXmlExt::attribute<double>(TiXmlExt::childElement(root, "swap_items_time"), "seconds");
        // Compared in 64 bits: a huge random count must not wrap below the item count.
        if (static_cast<std::uint64_t>(lockedItems.size()) + numRandomLockedItems >= items.size())
            throw MinigameConfig::InvalidValue("num_random_locked_items", "value");
        // The swaps choose among the shelves of the items that are not locked: they need two.
        if (items.size() - lockedItems.size() < 2)
            throw MinigameConfig::InvalidValue("locked_items", "");

        const TiXmlElement* riddle = TiXmlExt::childElement(root, "riddle");
        riddleFont = resolveRelativePath(config.path(), TiXmlExt::attribute<std::string>(riddle, "font"));
        const std::string colorText = TiXmlExt::attribute<std::string>(riddle, "color");
        unsigned int value = 0;
        // Read as hex; when the text does not parse, the default opaque black stays.
        if (std::sscanf(colorText.c_str(), "%X", &value) == 1)
            riddleColor = value;

        // Reported against the random count: too few standing items, or the draws ran out.
        if (!resetArrangement())
            throw MinigameConfig::InvalidValue("num_random_locked_items", "value");
    });
}

bool Minigame::resetArrangement()
{
    // Any filled shelf means an arrangement was drawn before. The first draw, from the
    // constructor, starts with no shelves, so on that draw missing items always leave their
    // shelves empty.
    bool arrangedBefore = false;
    for (const auto& entry : shelves)
        arrangedBefore = arrangedBefore || entry;
    shelves.assign(items.size(), boost::none);
    std::uint32_t standing = 0;
    for (const Item& item : items)
    {
        // A missing item stands only on a redraw, and only once the player has brought it.
        if (item.isMissing() && !(arrangedBefore && wasTakenAndPut(*item.inventoryItem)))
            continue;
        shelves[item.index] = item.index;
        ++standing;
    }
    // Fewer items in the cabinet than are to start at home: no shuffle can reach the count.
    const std::uint32_t wanted = static_cast<std::uint32_t>(lockedItems.size()) + numRandomLockedItems;
    // For example, 8 standing items with 2 locked and 7 random gives 9 > 8, which is refused.
    if (wanted > standing)
        return false;
    unsigned draws = 0;
    // One `draws` counter covers both loops, so `maxDraws` bounds the whole arrangement. Empty
    // shelves take part in the swaps too.
    for (int swap = 0; swap < 500; ++swap)
        if (!swapRandomShelves(draws))
            return false;
    // Swaps go on one at a time until the count is exact: with 2 locked and wanted 3, the loop
    // ends when exactly one unlocked item happens to be home.
    while (countItemsInPlace() != wanted)
        if (!swapRandomShelves(draws))
            return false;
    return true;
}

bool Minigame::swapRandomShelves(unsigned& draws)
{
    const unsigned n = static_cast<unsigned>(shelves.size());
    if (n == 0)
        return false;
    // Locked items start at home and are never picked, so they stay there through every swap.
    auto fixed = [this](unsigned shelf) { return isItemInPlace(shelf) && lockedItems.count(shelf) > 0; };
    for (;;)
    {
        if (draws >= maxDraws)
            return false;
        ++draws;
        // Each attempt costs a draw, rejected ones included; with a single shelf every pair is
        // rejected until the draws run out.
        const unsigned a = static_cast<unsigned>(Random::rand()) % n;
        const unsigned b = static_cast<unsigned>(Random::rand()) % n;
        if (a == b || fixed(a) || fixed(b))
            continue;
        std::swap(shelves[a], shelves[b]);
        return true;
    }
}

const Item* Minigame::getItemOnShelf(std::uint32_t shelf) const
{
    // Also refuses an item index beyond the items.
    if (shelf >= shelves.size() || !shelves[shelf] || *shelves[shelf] >= items.size())
        return nullptr;
    return &items[*shelves[shelf]];
}

// Linear scan, so the lowest shelf wins.
boost::optional<std::uint32_t> Minigame::findShelfOfItem(std::uint32_t item) const
{
    for (std::uint32_t shelf = 0; shelf < shelves.size(); ++shelf)
        if (shelves[shelf] && *shelves[shelf] == item)
            return shelf;
    return boost::none;
}

bool Minigame::isItemInPlace(std::uint32_t shelf) const
{
    return shelf < shelves.size() && shelves[shelf] && *shelves[shelf] == shelf;
}

// An index out of range makes the call do nothing.
void Minigame::swapShelves(std::uint32_t a, std::uint32_t b)
{
    if (a < shelves.size() && b < shelves.size())
        std::swap(shelves[a], shelves[b]);
}

std::uint32_t Minigame::countItemsInPlace() const
{
    std::uint32_t count = 0;
    for (std::uint32_t shelf = 0; shelf < shelves.size() && shelf < items.size(); ++shelf)
        count += isItemInPlace(shelf) ? 1 : 0;
    return count;
}

// Reward items are never missing, so they stand from the start; this counts the ones not yet taken
// off.
std::uint32_t Minigame::countRewardsOnShelves() const
{
    std::uint32_t count = 0;
    for (std::uint32_t shelf = 0; shelf < shelves.size(); ++shelf)
        if (const Item* item = getItemOnShelf(shelf))
            count += item->reward ? 1 : 0;
    return count;
}

// Counts the shelves of missing items not yet brought, along with shelves emptied by taking items
// off.
std::uint32_t Minigame::countEmptyShelves() const
{
    std::uint32_t count = 0;
    for (const auto& entry : shelves)
        count += entry ? 0 : 1;
    return count;
}

// Every shelf gets its own item, missing ones included.
void Minigame::solve()
{
    solved = true;
    shelves.assign(items.size(), boost::none);
    for (const Item& item : items)
        shelves[item.index] = item.index;
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The flags come first and are kept even when the shelves below are refused.
    archive % entered % solved % finished % skipProgress;
    if (!archive.isLoading())
    {
        serializePlainContainer(archive, shelves);
        return;
    }
    std::vector<boost::optional<std::uint32_t>> saved;
    serializePlainContainer(archive, saved);
    // A different shelf count leaves the drawn arrangement in place.
    if (saved.size() != items.size())
        return;
    // Any number of empty entries is allowed, but each item may appear only once: [0, 2, 2] is
    // refused for item 2.
    std::vector<bool> seen(items.size(), false);
    for (const auto& entry : saved)
    {
        if (!entry)
            continue;
        // Saved with another configuration, or damaged: the drawn arrangement stays.
        if (*entry >= items.size() || seen[*entry])
            return;
        seen[*entry] = true;
    }
    shelves = std::move(saved);
}
}
}
}
}
