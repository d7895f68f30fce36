/*
 * Builds "_config.xml" texts for the sort_apothecary_items puzzle and checks how a Minigame record
 * reads them: which configurations it accepts or refuses, how it arranges items at the start, and
 * how its shelves survive a save and load. Each record comes from ReadRecord, which puts the file
 * in place and seeds the random generator before the record is constructed, so the drawn
 * arrangement depends on the seed. The shelf helpers turn the record's shelves into plain ints (-1
 * for an empty shelf) so arrangements compare as vectors, and shelvesXml writes the same form in
 * the saved-game layout.
 */
#include "game/minigames/MinigameRecords.h"

#include "game/data/ProgressTestRig.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace SortApothecaryItems = Gamecore::Minigames::Puzzles::SortApothecaryItems;

// An item element: plain, missing (an inventory object) or a reward (both).
std::string plain(const std::string& id) { return "<item id=\"" + id + "\" tooltip=\"tip/" + id + "\"/>"; }
// A missing item names itself as its inventory object and is not on any shelf when the puzzle
// starts.
std::string missing(const std::string& id)
{
    return "<item id=\"" + id + "\" tooltip=\"tip/" + id + "\" inventory_item=\"" + id + "\"/>";
}
// The flag is written as given, so the tests can pass "true" and check that it is refused.
std::string reward(const std::string& id, const std::string& flag = "1")
{
    return "<item id=\"" + id + "\" tooltip=\"tip/" + id + "\" inventory_item=\"" + id + "\" reward=\"" + flag + "\"/>";
}

// The sample's six: four plain, the fourth missing, the sixth a reward.
const std::string sixItems = plain("a") + plain("b") + plain("c") + missing("d") + plain("e") + reward("f");

// An empty list still writes the <locked_items> element, with no children.
std::string lockedItems(const std::vector<int>& indices)
{
    std::string text = "<locked_items>";
    for (int index : indices)
        text += "<item index=\"" + std::to_string(index) + "\"/>";
    return text + "</locked_items>";
}

// The elements follow a fixed order, with the riddle last; passing an empty riddle drops the
// element.
std::string configuration(int quantity, const std::string& items, const std::string& locked, int random,
                          const std::string& riddle = "<riddle font=\"riddle\" color=\"FF102030\"/>")
{
    return "<config><sort_apothecary_items><onSolve script=\"solve\"/><shelves quantity=\"" + std::to_string(quantity) +
           "\"/><items>" + items + "</items>" + locked + "<num_random_locked_items value=\"" + std::to_string(random) +
           "\"/><swap_items_time seconds=\"0.6\"/>" + riddle + "</sort_apothecary_items></config>";
}

// Items named i0, i1 and so on, all plain, for the tests on item counts.
std::string plainItems(int count)
{
    std::string items;
    for (int i = 0; i < count; ++i)
        items += plain("i" + std::to_string(i));
    return items;
}

// A record read from the given "_config.xml", the generator seeded first.
struct ReadRecord
{
    // Members are built in declaration order: files first, then seeded, then record. This means
    // the Minigame constructor reads this file with the generator already seeded.
    explicit ReadRecord(const std::string& file, unsigned seed = 1)
        : files({{"minigames/sort_apothecary_items/_config.xml", file}}), seeded(seed)
    {
    }
    DataFiles files;
    // This wrapper exists only so that Random::srand runs between building files and building
    // record.
    struct Seeded
    {
        explicit Seeded(unsigned seed) { Random::srand(seed); }
    } seeded;
    SortApothecaryItems::Minigame record;
};

// A refused configuration of the test data (the fuzz target's seeds as well).
std::string refused(const char* name)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream in(std::string(MW_TEST_DATA_DIR) + "/game/sort_apothecary_items/refused/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shelvesXml(const std::vector<int>& shelves)
{
    // The layout is a shelf count, then one nested entry per shelf. For {0, -1} this gives
    // nested(int 2 + nested(true + uint 0) + nested(false)).
    std::string text = intValue(static_cast<int>(shelves.size()));
    for (int item : shelves)
        text += item < 0 ? nested(boolValue(false)) : nested(boolValue(true) + uintValue(static_cast<unsigned>(item)));
    return nested(text);
}

std::vector<int> shelvesOf(const SortApothecaryItems::Minigame& record)
{
    std::vector<int> shelves;
    for (const auto& shelf : record.shelves)
        shelves.push_back(shelf ? static_cast<int>(*shelf) : -1);
    return shelves;
}

TEST(SortApothecaryItemsRecordTest, TheConfigurationGivesTheItemsOrIsRefused)
{
    struct Case
    {
        const char* what;
        std::string file;
        bool loaded;
    };
    // Limits traced in the cases: 2 locked plus 4 random fill all 6 items and are refused. Fifty
    // items load and fifty-one do not. Four items with three locked leave a single free shelf,
    // which is refused.
    const Case cases[] = {
        {"the sample's", configuration(6, sixItems, lockedItems({0}), 1), true},
        {"a locked index twice counts once", configuration(6, sixItems, lockedItems({0, 0, 1, 1}), 2), true},
        {"a locked reward", configuration(6, sixItems, lockedItems({5}), 1), true},
        {"a locked missing item", configuration(6, sixItems, lockedItems({3}), 1), false},
        {"a locked missing item, as a file", refused("locked_missing.xml"), false},
        {"a locked index beyond the items", configuration(6, sixItems, lockedItems({6}), 0), false},
        {"reward \"true\"", configuration(6, plainItems(5) + reward("f", "true"), lockedItems({}), 0), false},
        {"a quantity other than the items", configuration(5, sixItems, lockedItems({0}), 1), false},
        {"locked and random as many as the items", configuration(6, sixItems, lockedItems({0, 1}), 4), false},
        {"a huge random count", configuration(6, sixItems, lockedItems({0}), -1), false},
        {"fifty items", configuration(50, plainItems(50), lockedItems({0}), 3), true},
        {"fifty-one items", configuration(51, plainItems(51), lockedItems({0}), 3), false},
        {"one shelf left to choose", configuration(4, plainItems(4), lockedItems({0, 1, 2}), 0), false},
        {"no riddle", configuration(6, sixItems, lockedItems({0}), 1, ""), false},
        {"no file", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReadRecord read(c.file);
        EXPECT_EQ(c.loaded, read.record.loaded);
        if (c.loaded)
        {
            // Every accepted configuration gives one shelf per item.
            EXPECT_EQ(read.record.items.size(), read.record.shelves.size());
        }
    }

    {
        ReadRecord sample(configuration(6, sixItems, lockedItems({0, 0}), 1));
        const SortApothecaryItems::Minigame& record = sample.record;
        ASSERT_TRUE(record.loaded);
        // The duplicated index 0 collapses into a single locked item.
        EXPECT_EQ((std::set<std::uint32_t>{0}), record.lockedItems);
        EXPECT_EQ(1u, record.numRandomLockedItems);
        EXPECT_DOUBLE_EQ(0.6, record.swapItemsTime);
        // A font name without a leading slash is placed under the puzzle's folder, while
        // "/fonts/x" below stays as written.
        EXPECT_EQ("/minigames/sort_apothecary_items/riddle", *record.riddleFont);
        EXPECT_EQ(0xFF102030u, record.riddleColor);
        ASSERT_EQ(6u, record.items.size());
        EXPECT_FALSE(record.items[0].inventoryItem);
        EXPECT_TRUE(record.items[3].isMissing());
        EXPECT_TRUE(record.items[5].reward);
        EXPECT_EQ("tip/f", record.items[5].tooltip);
        // The reward's inventory object carries instance -1.
        EXPECT_EQ(-1, record.items[5].inventoryItem->instance);
    }

    // A colour that is no hexadecimal number leaves black.
    ReadRecord pale(configuration(6, sixItems, lockedItems({0}), 1, "<riddle font=\"/fonts/x\" color=\"pale\"/>"));
    // A bad colour does not refuse the file; only the colour falls back to opaque black.
    EXPECT_TRUE(pale.record.loaded);
    EXPECT_EQ(0xFF000000u, pale.record.riddleColor);
    EXPECT_EQ("/fonts/x", *pale.record.riddleFont);
}

TEST(SortApothecaryItemsRecordTest, TheStartHasExactlyTheLockedAndRandomItemsAtHomeAndTheMissingOnesOff)
{
    for (unsigned seed : {1u, 2u, 77u, 4242u})
    {
        SCOPED_TRACE(seed);
        {
            ReadRecord read(configuration(6, sixItems, lockedItems({0, 5}), 1), seed);
            const SortApothecaryItems::Minigame& record = read.record;
            ASSERT_TRUE(record.loaded);
            // Locked items 0 and 5 plus one random item give 3 items at home. Item 3 is missing,
            // so one shelf stays empty and five items stand.
            EXPECT_EQ(3u, record.countItemsInPlace());
            EXPECT_TRUE(record.isItemInPlace(0));
            EXPECT_TRUE(record.isItemInPlace(5));
            EXPECT_FALSE(record.findShelfOfItem(3)) << "the missing item is not in the cabinet yet";
            EXPECT_EQ(1u, record.countEmptyShelves());
            EXPECT_EQ(1u, record.countRewardsOnShelves());
            for (std::uint32_t item : {0u, 1u, 2u, 4u, 5u})
                EXPECT_TRUE(record.findShelfOfItem(item)) << item;
        }

        // Without random ones only the locked items stand at home.
        ReadRecord lockedOnly(configuration(6, sixItems, lockedItems({1}), 0), seed);
        ASSERT_TRUE(lockedOnly.record.loaded);
        EXPECT_EQ(1u, lockedOnly.record.countItemsInPlace());
        EXPECT_TRUE(lockedOnly.record.isItemInPlace(1));
    }

    // Six items in the cabinet can never have exactly five at home: the draws run out and the file is
    // refused.
    ASSERT_FALSE(refused("never_five_home.xml").empty());
    {
        // With six items standing, five at home would force the sixth onto its own shelf too, so
        // no draw succeeds.
        ReadRecord never(refused("never_five_home.xml"));
        EXPECT_FALSE(never.record.loaded);
    }
    // Five asked at home with only four standing in the cabinet.
    {
        // One locked plus four random asks for 5 items at home, but the two missing items leave
        // only 4 standing.
        ReadRecord tooFew(configuration(6, plainItems(4) + missing("x") + missing("y"), lockedItems({0}), 4));
        EXPECT_FALSE(tooFew.record.loaded);
    }

    // Solving puts every item home.
    ReadRecord solved(configuration(6, sixItems, lockedItems({0}), 1));
    // Solving puts the missing item 3 on its shelf as well.
    solved.record.solve();
    EXPECT_TRUE(solved.record.solved);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), shelvesOf(solved.record));
}

TEST(SortApothecaryItemsRecordTest, SavesTheShelvesAndLoadsThemBackUnlessTheyDoNotFitTheItems)
{
    ReadRecord read(configuration(6, sixItems, lockedItems({0}), 1));
    SortApothecaryItems::Minigame& record = read.record;
    record.entered = true;
    record.finished = true;
    record.skipProgress = 0.25f;
    // Shelf 1 is left empty and item 3 is off the shelves; the record's solved flag stays false.
    record.shelves = {0u, boost::none, 4u, 1u, 2u, 5u};
    const std::string saved = savedXml(record);
    EXPECT_EQ(nested(boolValue(true) + boolValue(false) + boolValue(true) + "<float value=\"0.25\" />" +
                     shelvesXml({0, -1, 4, 1, 2, 5})),
              saved)
        << "entered, solved, finished, skip progress, then the shelves";

    // Another drawing, then the saved arrangement over it, the empty shelf included.
    Random::srand(99);
    // This is constructed while read's files still exist, so it draws from the same configuration
    // under seed 99 before loadXml replaces the shelves.
    SortApothecaryItems::Minigame loaded;
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.entered);
    EXPECT_FALSE(loaded.solved);
    EXPECT_TRUE(loaded.finished);
    EXPECT_FLOAT_EQ(0.25f, loaded.skipProgress);
    EXPECT_EQ((std::vector<int>{0, -1, 4, 1, 2, 5}), shelvesOf(loaded));

    // The flags are entered, solved, finished and skip progress, which load even when the shelves
    // that follow are rejected.
    const std::string flags = boolValue(true) + boolValue(true) + boolValue(false) + "<float value=\"0.5\" />";
    const struct
    {
        const char* what;
        std::string shelves;
    } misfits[] = {
        {"an item on two shelves", shelvesXml({0, 1, 1, 3, 4, 5})},
        {"five shelves", shelvesXml({0, 1, 2, 3, 4})},
        {"seven shelves", shelvesXml({0, 1, 2, 3, 4, 5, -1})},
        {"an unknown item", shelvesXml({0, 1, 2, 3, 4, 6})},
    };
    for (const auto& misfit : misfits)
    {
        SCOPED_TRACE(misfit.what);
        SortApothecaryItems::Minigame other;
        // other draws its arrangement at construction, and each misfit must leave that arrangement
        // untouched.
        const std::vector<int> drawn = shelvesOf(other);
        loadXml(other, nested(flags + misfit.shelves));
        EXPECT_EQ(drawn, shelvesOf(other)) << "the drawn arrangement stays";
        EXPECT_TRUE(other.entered);
        EXPECT_TRUE(other.solved);
        EXPECT_FALSE(other.finished);
        EXPECT_FLOAT_EQ(0.5f, other.skipProgress);
    }
}
}
