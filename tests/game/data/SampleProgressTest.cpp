/*
 * Checks that the five progress objects (inventory, hint bottle, hint registry, spell book, plant
 * book) build from the sample game's data and survive a round trip through a ProfileStore. SetUp
 * starts the game and keeps its window, and BookProgress needs that window to build the books'
 * page GUIs, so every test constructs BookProgress only after SetUp. The first test inspects the
 * built objects and checks spell ingredients against the inventory and the minigames' own
 * configuration files. The second test changes progress and saves it. It then loads the save into
 * fresh objects and saves them again to compare the bytes.
 */
#include "engine/core/ProfileStore.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/StringBase.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureMan.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"

#include "support/DrawRig.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Gamecore;

// The five objects in the order the game's progress archive holds them.
struct BookProgress : Serializable
{
    // Only the two books take the window; their pages build the GUIs on it that
    // expectTitleAndPicture and expectSpellPage later search.
    explicit BookProgress(RenderWnd& window) : spellBook(window), plantBook(window) {}

    void serialize(SerializeArchive& archive) override
    {
        // Saving and loading both run through this one chain, so its order is the order of nested
        // objects in the archive; reordering it changes the saved layout and what an existing save
        // is read into.
        archive % inventory % hintBottle % hintRegistry % spellBook % plantBook;
    }

    Inventory inventory;
    HintBottle hintBottle;
    HintRegistry hintRegistry;
    SpellBook spellBook;
    PlantBook plantBook;
};

// The five objects built from the sample game on its own window, as the game will build them.
class SampleProgressTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The game is started only when the driver gave one; the window pointer comes from the
        // started game and is not owned here.
        if (game)
            window = game->start().window.get();
    }

    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty string,
    // which is why the save test first checks that the first file is not empty.
    static std::string fileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Keeps the carried order, so a comparison also checks where each object sits after a move.
    static std::vector<std::string> strip(const Inventory& inventory)
    {
        std::vector<std::string> names;
        for (const auto& object : inventory.getCarried())
            names.push_back(object->name.str());
        return names;
    }

    // Names in the section's own page order, so tests can compare the whole ordering at once.
    static std::vector<std::string> pageOrder(const PlantBookSection& section)
    {
        std::vector<std::string> names;
        for (const auto& page : section.pages)
            names.push_back(page->name.str());
        return names;
    }

    // The page's GUI shows a title label and a picture.
    static void expectTitleAndPicture(Gui::GuiRoot& gui, const std::string& page)
    {
        Gui::Widget& root = gui.getRootWidget();
        // The dynamic_cast makes the check fail both when no widget has the name and when it has
        // the wrong type.
        EXPECT_NE(nullptr, dynamic_cast<Gui::Label*>(root.findWidget(Name<Gui::Widget>("title"), false))) << page;
        EXPECT_NE(nullptr, dynamic_cast<Gui::Image*>(root.findWidget(Name<Gui::Widget>("picture"), false))) << page;
    }

    // A spell page shows its picture (with its steps) once the spell is enabled and a line saying so before.
    static void expectSpellPage(Gui::GuiRoot& gui, const std::string& page)
    {
        Gui::Widget& root = gui.getRootWidget();
        EXPECT_NE(nullptr, dynamic_cast<Gui::Label*>(root.findWidget(Name<Gui::Widget>("title"), false))) << page;
        Gui::Widget* learnt = root.findWidget(Name<Gui::Widget>("enabled"), false);
        // ASSERT is needed because the widget is searched next; it returns only from this helper,
        // not from the test.
        ASSERT_NE(nullptr, learnt) << page;
        EXPECT_NE(nullptr, dynamic_cast<Gui::Image*>(learnt->findWidget(Name<Gui::Widget>("picture"), false))) << page;
        EXPECT_NE(nullptr, dynamic_cast<Gui::Label*>(root.findWidget(Name<Gui::Widget>("disabled"), false))) << page;
    }

    RenderWnd* window = nullptr;
};
} // namespace

TEST_F(SampleProgressTest, TheSampleDataBuildsTheFiveObjects)
{
    BookProgress progress(*window);
    // Looks up tooltip and ingredient texts; a missing key would make the text empty, which the
    // checks below catch.
    const StringBase strings;

    const Inventory& inventory = progress.inventory;
    for (const char* item : {"crowbar", "candle", "lard", "grave_soil"})
    {
        const InventoryObject* object = inventory.find(Name<InventoryObject>(item));
        ASSERT_NE(nullptr, object) << item;
        ASSERT_TRUE(object->texture) << item;
        // The item must have its own picture rather than the texture manager's default resource.
        EXPECT_NE(textureMan->getDefaultResource(), object->texture) << item;
        ASSERT_FALSE(object->texture->frames.empty()) << item;
        // Each item's first frame must be a plain frame 64 pixels wide.
        EXPECT_EQ(64u, object->texture->frames[0].frame->asPlain()->getWidth()) << item;
        EXPECT_FALSE(strings.get(Name<StringBase>(object->tooltip)).empty()) << item << ": the tooltip has a text";
    }

    // A new bottle starts fully charged, and the save test subtracts from this 1.0.
    EXPECT_FLOAT_EQ(1.0f, progress.hintBottle.charge);

    const SpellBook& spellBook = progress.spellBook;
    // Two instruction pages and five spell pages come from the sample data.
    ASSERT_EQ(2u, spellBook.instructions.size());
    for (const auto& page : spellBook.instructions)
        expectTitleAndPicture(page->getGuiRoot(), page->name.str());
    ASSERT_EQ(5u, spellBook.spells.size());
    for (const auto& page : spellBook.spells)
    {
        expectSpellPage(page->getGuiRoot(), page->name.str());
        for (const auto& ingredient : page->ingredients)
        {
            // A line without an object would carry its tick before anything is done: a recipe's steps
            // are written on its page's layout instead.
            EXPECT_TRUE(ingredient->item) << page->name.str() << ": \"" << ingredient->text << "\" is ticked from the start";
            if (ingredient->item)
            {
                EXPECT_TRUE(inventory.isKnownObject(*ingredient->item)) << ingredient->item->str();
            }
            EXPECT_FALSE(strings.get(Name<StringBase>(ingredient->text)).empty()) << ingredient->text;
        }
    }
    // The second spell starts hidden.
    EXPECT_TRUE(spellBook.spells[1]->invisible);
    Spell* grease = spellBook.findSpell(Name<Spell>("graveyard_grease"));
    ASSERT_NE(nullptr, grease);
    ASSERT_EQ(4u, grease->ingredients.size());
    // Counts the ingredients tied to items and the ones marked special, so both totals can be
    // checked after the loop.
    unsigned items = 0, special = 0;
    for (const auto& ingredient : grease->ingredients)
    {
        if (ingredient->item)
        {
            ++items;
            EXPECT_TRUE(inventory.isKnownObject(*ingredient->item)) << ingredient->item->str();
        }
        special += ingredient->special ? 1 : 0;
        // A line is found from the start exactly when it names no item; since all four grease
        // lines have items, each must start not found.
        EXPECT_EQ(!ingredient->item, ingredient->found);
        EXPECT_FALSE(strings.get(Name<StringBase>(ingredient->text)).empty()) << ingredient->text;
    }
    EXPECT_EQ(4u, items);
    EXPECT_EQ(1u, special);

    // Every mortar potion's page lists exactly the things its mixing takes: its ingredients and its bottle
    // (the banishing's red string besides), read from the minigame's own configuration.
    const std::vector<std::pair<const char*, const char*>> potions = {
        {"graveyard_grease", "_spellmixing_graveyard_grease"},
        {"spirit_revealing_mixture", "_spellmixing_reveal_spirits"},
        {"aconite_antidote", "_spellmixing_aconite_antidote"},
        {"banish_spirits", "_spellmixing_banish_spirits"}};
    for (const auto& potion : potions)
    {
        TiXmlDocument config(DrawRig::sampleResources() + "/minigames/" + potion.second + "/_config.xml");
        // ASSERT stops the test here, since RootElement is dereferenced next.
        ASSERT_TRUE(config.LoadFile()) << potion.second;
        const TiXmlElement* things = config.RootElement()->FirstChildElement("spell_items");
        ASSERT_NE(nullptr, things) << potion.second;
        std::set<std::string> wanted;
        for (const TiXmlElement* thing = things->FirstChildElement(); thing; thing = thing->NextSiblingElement())
            wanted.insert(thing->Attribute("inventory"));
        if (std::string(potion.first) == "banish_spirits")
            wanted.insert("red_string");
        std::set<std::string> listed;
        for (const auto& ingredient : spellBook.findSpell(Name<Spell>(potion.first))->ingredients)
            if (ingredient->item)
                listed.insert(ingredient->item->str());
        EXPECT_EQ(wanted, listed) << potion.first;
    }

    const PlantBook& plantBook = progress.plantBook;
    // Initial page order of the first section; the save test expects a different order after a
    // page is enabled.
    EXPECT_EQ((std::vector<std::string>{"nightshade", "mandrake", "wolfsbane", "garlic", "rue"}),
              pageOrder(plantBook.sections[0]));
    EXPECT_EQ((std::vector<std::string>{"first_night"}), pageOrder(plantBook.sections[1]));
    for (const PlantBookSection& section : plantBook.sections)
        for (const auto& page : section.pages)
            expectTitleAndPicture(page->getGuiRoot(), page->name.str());
}

TEST_F(SampleProgressTest, ProgressSavedInAProfileStoreLoadsIntoFreshObjects)
{
    // Beside the machine's own stores in the driver's per-user folder.
    const std::string firstPath = game->userDataFolder() + "/progress.dat";
    // A second file lets the loaded objects be saved separately and compared byte for byte with
    // the first save.
    const std::string secondPath = game->userDataFolder() + "/progress-again.dat";
    {
        BookProgress progress(*window);
        for (const char* item : {"lard", "crowbar"})
        {
            // Taking lard then crowbar and marking each as a found ingredient; only lard belongs
            // to the grease, so the loaded spell reports one found line.
            ASSERT_TRUE(progress.inventory.take(Name<InventoryObject>(item)));
            progress.spellBook.setIngredientFound(Name<InventoryObject>(item));
        }
        // Moves the crowbar to position 1 and checks the resulting order, so the load can show
        // that it keeps this order.
        progress.inventory.moveTo(Name<InventoryObject>("crowbar"), 1);
        ASSERT_EQ((std::vector<std::string>{"crowbar", "lard"}), strip(progress.inventory));
        // Three hints are enabled and one is used; after loading, two count as enabled, which
        // shows that using a hint takes it off the enabled list.
        for (const char* key : {"hints/square/stall", "hints/square/note", "hints/apothecary/shelf"})
            progress.hintRegistry.enableHint(*hintDescFromKey(key));
        progress.hintRegistry.useHint(*hintDescFromKey("hints/square/note"));
        // Spends a quarter of one hint's cost, so the loaded charge must be 1.0 minus costPerHint
        // / 4.
        progress.hintBottle.charge -= progress.hintBottle.costPerHint / 4;
        progress.spellBook.enabled = true;
        progress.spellBook.opened = true;
        progress.spellBook.enableSpell(*progress.spellBook.findSpell(Name<Spell>("graveyard_grease")));
        progress.plantBook.enabled = true;
        // One page is enabled in each section; after loading, each section's enabledCount is 1 and
        // the first section lists mandrake ahead of nightshade.
        progress.plantBook.sections[0].enablePage(Name<PlantBookPage>("mandrake"));
        progress.plantBook.sections[1].enablePage(Name<PlantBookPage>("first_night"));

        ProfileStore store(firstPath);
        // A profile is added and selected before an archive is made for it; loading below asks for
        // the same name and number.
        store.selectProfile(store.addProfile("Player"));
        *store.createArchiveForSaving("mirewick", 9226) % progress;
    }

    {
        ProfileStore store(firstPath);
        // ASSERT_TRUE fails the test if no archive is stored under that name and number.
        boost::intrusive_ptr<SerializeArchiveXmlLoading> archive = store.openArchiveForLoading("mirewick", 9226u);
        ASSERT_TRUE(archive);
        BookProgress loaded(*window);
        // The fresh objects carry nothing, so everything checked after the load must come from the
        // archive.
        ASSERT_TRUE(loaded.inventory.getCarried().empty());
        *archive % loaded;

        EXPECT_EQ((std::vector<std::string>{"crowbar", "lard"}), strip(loaded.inventory));
        // Only lard is expected as taken after the load.
        EXPECT_TRUE(loaded.inventory.wasTaken(Name<InventoryObject>("lard")));
        for (const char* item : {"candle", "grave_soil"})
            EXPECT_FALSE(loaded.inventory.wasTaken(Name<InventoryObject>(item))) << item;

        EXPECT_FLOAT_EQ(1.0f - loaded.hintBottle.costPerHint / 4, loaded.hintBottle.charge);
        EXPECT_TRUE(loaded.hintRegistry.isHintUsed(*hintDescFromKey("hints/square/note")));
        EXPECT_TRUE(loaded.hintRegistry.isAnyHintUsed());
        EXPECT_EQ(2u, loaded.hintRegistry.getEnabledHints().size());

        const Spell& grease = *loaded.spellBook.findSpell(Name<Spell>("graveyard_grease"));
        EXPECT_TRUE(loaded.spellBook.enabled);
        EXPECT_TRUE(loaded.spellBook.opened);
        EXPECT_TRUE(grease.enabled);
        EXPECT_FALSE(grease.invisible);
        // The value 99 appears only if no page is set, so this requires the loaded book to have
        // page 0 current.
        EXPECT_EQ(0u, loaded.spellBook.currentPage.value_or(99));
        unsigned found = 0;
        for (const auto& ingredient : grease.ingredients)
            found += ingredient->found ? 1 : 0;
        EXPECT_EQ(1u, found) << "the lard alone";

        EXPECT_TRUE(loaded.plantBook.enabled);
        EXPECT_EQ((std::vector<std::string>{"mandrake", "nightshade", "wolfsbane", "garlic", "rue"}),
                  pageOrder(loaded.plantBook.sections[0]));
        // The count survives the load together with the new page order.
        EXPECT_EQ(1u, loaded.plantBook.sections[0].enabledCount);
        EXPECT_EQ(1u, loaded.plantBook.sections[1].enabledCount);

        ProfileStore again(secondPath);
        // Same profile name, archive name and number as the first save, so equal objects should
        // give equal bytes.
        again.selectProfile(again.addProfile("Player"));
        *again.createArchiveForSaving("mirewick", 9226) % loaded;
    }
    EXPECT_FALSE(fileBytes(firstPath).empty());
    // Equal bytes show that loading restores everything that saving writes for these objects.
    EXPECT_EQ(fileBytes(firstPath), fileBytes(secondPath)) << "saving the loaded objects gives the same bytes";
}
