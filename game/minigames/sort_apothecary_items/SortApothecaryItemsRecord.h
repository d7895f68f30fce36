#pragma once

#include "engine/core/Name.h"
#include "game/minigames/MinigameRecord.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Puzzles
{
namespace SortApothecaryItems
{
// "/minigames/sort_apothecary_items/_config.xml" and its root element.
extern const char* const configPath;
extern const char* const configRoot;
// The scene has no more shelf and item objects than this.
const std::size_t maxItems = 50;
// Pairs of shelves drawn for one start arrangement, the 500 shuffling swaps and every redraw included:
// far above what a configuration that can be arranged needs; one that cannot is refused when it runs out.
const unsigned maxDraws = 100000;

// One thing of the cabinet. Without an inventory object it is a plain item that always stands there;
// with one and not a reward it is missing until the player brings it; with both it is a reward, taken
// into the inventory once the puzzle is solved.
struct Item
{
    std::uint32_t index = 0;
    std::string id;
    std::string tooltip;
    boost::optional<Name<InventoryObject>> inventoryItem;
    bool reward = false;

    bool isMissing() const { return inventoryItem && !reward; }
};

// The apothecary's cabinet between its visits: which item stands on which shelf (shelf i is item i's
// home), and from the configuration the items, the ones that start at home, the swap's length and the
// riddle's font and colour. It reads its configuration and draws a start arrangement when made.
class Minigame : public MinigameRecord
{
public:
    Minigame();

    // Reads the configuration and draws the start arrangement; a failure clears `loaded` and keeps what
    // was read before it.
    void loadConfig();

    // The index must be below the item count.
    const Item& getItem(std::uint32_t index) const { return items[index]; }
    // The item on that shelf; null for an empty shelf or one beyond the shelves.
    const Item* getItemOnShelf(std::uint32_t shelf) const;
    // The first shelf that holds the item.
    boost::optional<std::uint32_t> findShelfOfItem(std::uint32_t item) const;
    bool isItemInPlace(std::uint32_t shelf) const;
    // Exchanges the two shelves' entries, empty ones too.
    void swapShelves(std::uint32_t a, std::uint32_t b);
    std::uint32_t countItemsInPlace() const;
    std::uint32_t countRewardsOnShelves() const;
    std::uint32_t countEmptyShelves() const;
    // Every item at home, and solved.
    void solve();

    // entered, solved, finished, skipProgress, then the shelves (their count, then each shelf's item
    // when it holds one). Loaded shelves that do not fit the items (another count, an unknown item, an
    // item on two shelves) leave the drawn arrangement; the flags are kept.
    void serialize(SerializeArchive& archive) override;

    // Every reward has been taken. Saved.
    bool finished = false;
    std::vector<Item> items;
    // Saved.
    std::vector<boost::optional<std::uint32_t>> shelves;
    boost::optional<std::string> riddleFont;
    // ARGB.
    std::uint32_t riddleColor = 0xFF000000u;
    std::set<std::uint32_t> lockedItems;
    std::uint32_t numRandomLockedItems = 0;
    double swapItemsTime = 0.0;

private:
    // Draws the start arrangement: every item that stands in the cabinet at home, then shuffled by
    // random swaps that never move a locked item, until exactly the locked and the random number of
    // items are at home. False when that cannot be reached within the draws allowed.
    bool resetArrangement();
    // One random swap of two different shelves, neither a locked item at home. False when the draws
    // ran out first.
    bool swapRandomShelves(unsigned& draws);
};
}
}
}
}
