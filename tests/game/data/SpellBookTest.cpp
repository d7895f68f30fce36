/*
 * Checks how the spell book reads its list of pages and each spell's ingredient file, marks
 * ingredients as found, finds pages by name and position, keeps its pages when a reread file is
 * broken, and saves and loads its progress. The fixture serves the files from bookFiles() through
 * DataFiles and gives every book a QuietWindow to build its page GUIs with. Instruction layouts
 * come from "/spellbook/instructions/<name>/layout.gui" and spell files from
 * "/spellbook/sections/<name>/". The archive-building helpers nested, boolValue, uintValue and
 * stringValue write the expected saved text that the tests compare against.
 */
#include "game/data/SpellBook.h"

#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"

#include "ProgressTestRig.h"

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Gamecore::Spell;
using Gamecore::SpellBook;
using Gamecore::SpellIngredient;
typedef Name<Gamecore::InventoryObject> ItemName;

// Two instructions and three spells: sb_salve is hidden by the file, and sb_tonic says
// invisible="0" explicitly.
const char* const bookFile = "<spellbook>"
                             "<instructions><instruction name=\"sb_intro\"/><instruction name=\"sb_mixing\"/></instructions>"
                             "<spells><spell name=\"sb_grease\"/><spell name=\"sb_salve\" invisible=\"1\"/>"
                             "<spell name=\"sb_tonic\" invisible=\"0\"/></spells>"
                             "</spellbook>";

// sb_grease has three ingredients (one with no item, one container, one special), sb_salve has one
// ingredient and a layout, and sb_tonic has no files at all.
FileList bookFiles()
{
    return {
        {"spellbook/spellbook.xml", bookFile},
        {"spellbook/sections/sb_grease/ingredients.xml",
            "<spell><ingredient noitem=\"1\" text=\"stir\" x=\"1\" y=\"2\"/>"
            "<ingredient item=\"sb_lard\" text=\"lard\" x=\"-3\" y=\"4\" container=\"1\"/>"
            "<ingredient item=\"sb_moss\" text=\"moss\" x=\"5\" y=\"6\" special=\"1\"/></spell>"},
        {"spellbook/sections/sb_salve/ingredients.xml", "<spell><ingredient item=\"sb_lard\" text=\"lard\" x=\"0\" y=\"0\"/></spell>"},
        {"spellbook/sections/sb_salve/layout.gui", "<gui><group id=\"sb_salve_panel\"/></gui>"},
    };
}

struct SpellBookTest : ::testing::Test
{
    // The files stay in place for the whole test, so reloads and books built later read the same
    // set until the test rewrites them.
    DataFiles files{bookFiles()};
    boost::intrusive_ptr<QuietWindow> window{new QuietWindow};
};

// Gives the found flags in the order of the ingredient file, so one vector checks every line of a
// spell at once.
std::vector<bool> foundFlags(const Spell& spell)
{
    std::vector<bool> flags;
    for (const auto& ingredient : spell.ingredients)
        flags.push_back(ingredient->found);
    return flags;
}
} // namespace

TEST_F(SpellBookTest, ReadsThePagesInFileOrderWithTheirIngredients)
{
    SpellBook book(*window);
    ASSERT_EQ(2u, book.instructions.size());
    EXPECT_EQ("sb_mixing", book.instructions[1]->name.str());
    EXPECT_EQ("/spellbook/instructions/sb_mixing/layout.gui", book.instructions[1]->layoutPath);
    // asInstruction gives back the same object for an instruction page, while asSpell gives null.
    EXPECT_EQ(book.instructions[0].get(), book.instructions[0]->asInstruction());
    EXPECT_EQ(nullptr, book.instructions[0]->asSpell());

    ASSERT_EQ(3u, book.spells.size());
    const Spell& salve = *book.spells[1];
    EXPECT_EQ("sb_salve", salve.name.str());
    EXPECT_TRUE(salve.invisible);
    EXPECT_FALSE(book.spells[2]->invisible);
    EXPECT_EQ("/spellbook/sections/sb_salve/layout.gui", salve.layoutPath);
    EXPECT_EQ("/spellbook/sections/sb_salve/ingredients.xml", salve.ingredientsPath);
    EXPECT_NE(nullptr, book.spells[1]->getGuiRoot().getRootWidget().findWidget(Name<Gui::Widget>("sb_salve_panel"), false))
        << "the page's GUI is built from its layout";
    EXPECT_TRUE(book.spells[2]->ingredients.empty()) << "no ingredients file";

    const Spell& grease = *book.spells[0];
    ASSERT_EQ(3u, grease.ingredients.size());
    const SpellIngredient& lard = *grease.ingredients[1];
    ASSERT_TRUE(lard.item);
    EXPECT_EQ("sb_lard", lard.item->str());
    // An item name read from the file has instance -1.
    EXPECT_EQ(-1, lard.item->instance);
    EXPECT_EQ("lard", lard.text);
    EXPECT_EQ(-3, lard.x);
    EXPECT_EQ(4, lard.y);
    EXPECT_TRUE(lard.container);
    EXPECT_FALSE(lard.special);
    EXPECT_TRUE(grease.ingredients[2]->special);
    // The noitem ingredient has no item name at all.
    EXPECT_FALSE(grease.ingredients[0]->item);
    // A freshly read book is disabled and closed and has no current page.
    EXPECT_FALSE(book.enabled);
    EXPECT_FALSE(book.opened);
    EXPECT_FALSE(book.currentPage);
}

TEST_F(SpellBookTest, FindingAnObjectMarksEveryIngredientThatNeedsIt)
{
    SpellBook book(*window);
    // The first line of sb_grease has no item, so it counts as found from the start.
    EXPECT_EQ((std::vector<bool>{true, false, false}), foundFlags(*book.spells[0])) << "an ingredient without item is found";

    // The found item carries instance 2 while the ingredient's item has instance -1, and it still
    // matches, in both sb_grease and sb_salve.
    book.setIngredientFound(ItemName("sb_lard").withInstance(2));
    EXPECT_EQ((std::vector<bool>{true, true, false}), foundFlags(*book.spells[0]));
    EXPECT_EQ((std::vector<bool>{true}), foundFlags(*book.spells[1]));
    // An item that no ingredient needs changes no flag.
    book.setIngredientFound(ItemName("sb_nothing"));
    EXPECT_EQ((std::vector<bool>{true, true, false}), foundFlags(*book.spells[0]));
}

TEST_F(SpellBookTest, PagesAreFoundByNameAndPosition)
{
    SpellBook book(*window);
    EXPECT_EQ(book.spells[1].get(), book.findSpell(Name<Spell>("sb_salve")));
    // sb_mixing is an instruction page, so findSpell does not return it.
    EXPECT_EQ(nullptr, book.findSpell(Name<Spell>("sb_mixing")));
    EXPECT_EQ(2u, book.indexOfSpell(Name<Spell>("sb_tonic")).value_or(99));
    EXPECT_FALSE(book.indexOfSpell(Name<Spell>("sb_none")));

    book.setCurrentPage(*book.spells[2]);
    EXPECT_EQ(2u, book.currentPage.value_or(99));

    // -1 starts the search before the first page; sb_grease at index 0 is visible.
    EXPECT_TRUE(book.hasVisiblePageAfter(-1));
    EXPECT_TRUE(book.hasVisiblePageAfter(0)) << "the third page is visible";
    EXPECT_FALSE(book.hasVisiblePageAfter(2));
    book.spells[2]->invisible = true;
    // With sb_tonic hidden, the only page after index 0 is sb_salve, which the file hides, so
    // nothing visible is left.
    EXPECT_FALSE(book.hasVisiblePageAfter(0));

    SpellBook other(*window);
    other.setCurrentPage(*book.spells[0]);
    // The other book has pages with the same names, so setCurrentPage matches the page object
    // itself, not its name.
    EXPECT_FALSE(other.currentPage) << "a page of another book";
}

TEST(SpellBookFileTest, AMissingRequiredElementOrAttributeStopsTheReading)
{
    boost::intrusive_ptr<QuietWindow> window(new QuietWindow);
    struct Case
    {
        const char* book;
        const char* ingredients;
        bool attribute;
    };
    // Element cases: an empty spells list, an empty instructions list, missing instructions and a
    // wrong root. Attribute cases: an instruction without a name, an ingredient with neither item
    // nor noitem, an item without text, and an ingredient without y.
    const Case cases[] = {
        {"<spellbook><instructions><instruction name=\"i\"/></instructions><spells/></spellbook>", "", false},
        {"<spellbook><instructions/><spells><spell name=\"s\"/></spells></spellbook>", "", false},
        {"<spellbook><spells><spell name=\"s\"/></spells></spellbook>", "", false},
        {"<book/>", "", false},
        {"<spellbook><instructions><instruction/></instructions><spells><spell name=\"s\"/></spells></spellbook>", "",
            true},
        {"<spellbook><instructions><instruction name=\"i\"/></instructions><spells><spell name=\"s\"/></spells></spellbook>",
            "<spell><ingredient text=\"t\" x=\"1\" y=\"1\"/></spell>", true},
        {"<spellbook><instructions><instruction name=\"i\"/></instructions><spells><spell name=\"s\"/></spells></spellbook>",
            "<spell><ingredient item=\"a\" x=\"1\" y=\"1\"/></spell>", true},
        {"<spellbook><instructions><instruction name=\"i\"/></instructions><spells><spell name=\"s\"/></spells></spellbook>",
            "<spell><ingredient noitem=\"1\" text=\"t\" x=\"1\"/></spell>", true},
    };
    for (const Case& c : cases)
    {
        // A fresh DataFiles for each case, dropped at the end of the loop body, so every case
        // reads only its own two files.
        DataFiles files(FileList{{"spellbook/spellbook.xml", c.book}, {"spellbook/sections/s/ingredients.xml", c.ingredients}});
        if (c.attribute)
            EXPECT_THROW(SpellBook book(*window), TiXmlExt::AttributeException) << c.book << c.ingredients;
        else
            EXPECT_THROW(SpellBook book(*window), TiXmlExt::ElementException) << c.book;
    }

    // An empty file or one that does not parse gives an empty book rather than an exception,
    // unlike the cases above.
    for (const char* broken : {"", "<spellbook><spells>"})
    {
        DataFiles files(FileList{{"spellbook/spellbook.xml", broken}});
        SpellBook book(*window);
        EXPECT_TRUE(book.spells.empty() && book.instructions.empty()) << broken;
    }
}

// A file broken while the book is open is re-read without throwing and leaves the book as it was;
// the book's list, then a page's ingredients, each in a way that throws while reading.
TEST_F(SpellBookTest, ABrokenFileReadAgainLeavesTheBookAsItWas)
{
    SpellBook book(*window);
    ASSERT_EQ(book.spells.size(), 3u);
    Spell* grease = book.spells[0].get();
    ASSERT_EQ(grease->ingredients.size(), 3u);
    const SpellIngredient* stir = grease->ingredients[0].get();
    book.setCurrentPage(*book.spells[2]);

    // The first file has no instructions element, the second has an instruction with no name, and
    // the third has a non-numeric invisible flag.
    for (const char* broken : {"<spellbook><spells><spell name=\"sb_grease\"/></spells></spellbook>",
             "<spellbook><instructions><instruction/></instructions><spells><spell name=\"s\"/></spells></spellbook>",
             "<spellbook><instructions><instruction name=\"i\"/></instructions>"
             "<spells><spell name=\"sb_salve\" invisible=\"yes\"/></spells></spellbook>"})
    {
        files.write("spellbook/spellbook.xml", broken);
        EXPECT_NO_THROW(book.reloadFile("/spellbook/spellbook.xml")) << broken;
        EXPECT_EQ(book.spells.size(), 3u) << broken;
        EXPECT_EQ(book.instructions.size(), 2u) << broken;
        // The same page object stays in place, so pointers held before the reload are still good.
        EXPECT_EQ(book.spells[0].get(), grease) << broken;
        // The current page set before the reloads survives each failed one.
        EXPECT_EQ(book.currentPage.value_or(99), 2u) << broken;
    }

    files.write("spellbook/sections/sb_grease/ingredients.xml",
        "<spell><ingredient item=\"sb_lard\" text=\"lard\" x=\"1\" y=\"2\"/><ingredient text=\"t\" x=\"1\" y=\"1\"/></spell>");
    // The second ingredient has neither item nor noitem, so this read fails and the three old
    // lines stay, down to the same object for "stir".
    EXPECT_NO_THROW(grease->reloadFile("/spellbook/sections/sb_grease/ingredients.xml"));
    ASSERT_EQ(grease->ingredients.size(), 3u);
    EXPECT_EQ(grease->ingredients[0].get(), stir);

    // A file that reads well is read again as before.
    files.write("spellbook/sections/sb_grease/ingredients.xml",
        "<spell><ingredient item=\"sb_lard\" text=\"lard\" x=\"1\" y=\"2\"/></spell>");
    grease->reloadFile("/spellbook/sections/sb_grease/ingredients.xml");
    EXPECT_EQ(grease->ingredients.size(), 1u);
    files.write("spellbook/spellbook.xml", "<spellbook><instructions><instruction name=\"i\"/></instructions>"
                                           "<spells><spell name=\"sb_grease\"/></spells></spellbook>");
    book.reloadFile("/spellbook/spellbook.xml");
    EXPECT_EQ(book.spells.size(), 1u);
    EXPECT_EQ(book.instructions.size(), 1u);
}

TEST_F(SpellBookTest, EnablingShowsThePageAndMakesItCurrentTheFirstTime)
{
    SpellBook book(*window);
    Spell& salve = *book.spells[1];
    // sb_salve is hidden by the file; enabling it makes it visible and, because it is the first
    // time, makes it the current page.
    book.enableSpell(salve);
    EXPECT_TRUE(salve.enabled);
    EXPECT_FALSE(salve.invisible);
    EXPECT_EQ(1u, book.currentPage.value_or(99));

    book.setCurrentPage(*book.spells[0]);
    book.enableSpell(salve);
    // Enabling a page that is already enabled leaves the current page where it is.
    EXPECT_EQ(0u, book.currentPage.value_or(99)) << "enabled already";
}

TEST_F(SpellBookTest, AnEnabledPageStaysVisibleAfterLoading)
{
    SpellBook book(*window);
    book.enabled = true;
    book.enableSpell(*book.spells[1]);
    book.setIngredientFound(ItemName("sb_moss"));
    const std::string saved = savedXml(book);

    SpellBook fresh(*window);
    // Reading the file hides sb_salve again at every start; only the loaded progress makes it
    // visible.
    EXPECT_TRUE(fresh.spells[1]->invisible) << "the file hides it at every start";
    loadXml(fresh, saved);
    EXPECT_TRUE(fresh.enabled);
    EXPECT_TRUE(fresh.spells[1]->enabled);
    EXPECT_FALSE(fresh.spells[1]->invisible);
    EXPECT_EQ(1u, fresh.currentPage.value_or(99));
    // sb_moss was found before saving; the item-less first line is found from the file itself.
    EXPECT_EQ((std::vector<bool>{true, false, true}), foundFlags(*fresh.spells[0]));
    EXPECT_EQ(saved, savedXml(fresh));
}

TEST_F(SpellBookTest, SavesTheFlagsAndEachPageByName)
{
    SpellBook book(*window);
    book.opened = true;
    book.setIngredientFound(ItemName("sb_lard"));
    const std::string found = nested(boolValue(true));
    const std::string notFound = nested(boolValue(false));
    // The saved layout: book enabled, opened, the spell count, then each spell's name with a
    // nested entry holding its enabled flag, its ingredient count and one found flag per
    // ingredient, and last the current page as an optional, empty here.
    EXPECT_EQ(nested(boolValue(false) + boolValue(true) + uintValue(3) +
                     stringValue("sb_grease") + nested(boolValue(false) + uintValue(3) + found + found + notFound) +
                     stringValue("sb_salve") + nested(boolValue(false) + uintValue(1) + found) +
                     stringValue("sb_tonic") + nested(boolValue(false) + uintValue(0)) +
                     nested(boolValue(false))),
        savedXml(book));
}

TEST_F(SpellBookTest, LoadingSkipsPagesAndIngredientsTheBookNoLongerHas)
{
    SpellBook book(*window);
    const std::string t = nested(boolValue(true));
    const std::string f = nested(boolValue(false));
    // Saved progress for sb_gone is read and dropped since the book has no such page; sb_grease
    // stored five lines against three in the file.
    loadXml(book, nested(boolValue(true) + boolValue(false) + uintValue(3) +
                         stringValue("sb_gone") + nested(boolValue(true) + uintValue(1) + t) +
                         // The item-less first line stays found; extra lines are passed over.
                         stringValue("sb_grease") + nested(boolValue(true) + uintValue(5) + f + t + t + t + t) +
                         stringValue("sb_salve") + nested(boolValue(false) + uintValue(0)) +
                         nested(boolValue(true) + uintValue(2))));
    EXPECT_TRUE(book.enabled);
    EXPECT_TRUE(book.spells[0]->enabled);
    EXPECT_EQ((std::vector<bool>{true, true, true}), foundFlags(*book.spells[0]));
    EXPECT_EQ(nullptr, book.findSpell(Name<Spell>("sb_gone")));
    // The current page 2 is read correctly even though entries before it were skipped.
    EXPECT_EQ(2u, book.currentPage.value_or(99)) << "read after the skipped values";

    SpellBook other(*window);
    // A saved current page of 3 is past the last index, 2, so no page becomes current.
    loadXml(other, nested(boolValue(false) + boolValue(false) + uintValue(0) + nested(boolValue(true) + uintValue(3))));
    EXPECT_FALSE(other.currentPage) << "no such page";
}
