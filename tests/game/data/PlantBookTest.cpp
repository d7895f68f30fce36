/*
 * Checks PlantBook against a plantbook.xml with a plants section and a journal section. Pages are
 * read in file order, and enabling a page moves it into the block of enabled pages at the front.
 * The order and the enabled counts save and load as file positions, and a saved section that does
 * not fit the current pages falls back to file order. Rereading a broken file must leave the open
 * book untouched. The fixture's DataFiles hold the book file and one page layout.
 */
#include "game/data/PlantBook.h"

#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"

#include "ProgressTestRig.h"

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Gamecore::PlantBook;
using Gamecore::PlantBookSection;
typedef Name<Gamecore::PlantBookPage> PageName;

std::vector<std::string> order(const PlantBookSection& section)
{
    std::vector<std::string> names;
    for (const auto& page : section.pages)
        names.push_back(page->name.str());
    return names;
}

struct PlantBookTest : ::testing::Test
{
    // The empty page element is skipped, so plants holds pb_a, pb_b, pb_c and pb_d at positions 0
    // to 3; only pb_day2 has a layout file.
    DataFiles files{FileList{{"plantbook/plantbook.xml",
                         "<plantbook><sections>"
                         "<plants><page>pb_a</page><page>pb_b</page><page/><page>pb_c</page><page>pb_d</page></plants>"
                         "<journal><page>pb_day1</page><page>pb_day2</page></journal>"
                         "</sections></plantbook>"},
        {"plantbook/journal/pb_day2/page.gui", "<gui><group id=\"pb_day2_panel\"/></gui>"}}};
    boost::intrusive_ptr<QuietWindow> window{new QuietWindow};
};

const std::vector<std::string> fileOrder = {"pb_a", "pb_b", "pb_c", "pb_d"};
} // namespace

TEST_F(PlantBookTest, ReadsBothSectionsInFileOrder)
{
    PlantBook book(*window);
    EXPECT_FALSE(book.enabled);
    EXPECT_EQ(fileOrder, order(book.sections[0])) << "a page element without text is no page";
    EXPECT_EQ((std::vector<std::string>{"pb_day1", "pb_day2"}), order(book.sections[1]));
    // Sections carry their index, 0 and 1, and each page's position equals its place in the file
    // while nothing is enabled.
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ(s, book.sections[s].index.value_or(-1));
        EXPECT_EQ(0u, book.sections[s].enabledCount);
        for (unsigned i = 0; i < book.sections[s].pages.size(); ++i)
        {
            EXPECT_EQ(static_cast<int>(i), book.sections[s].pages[i]->position);
            EXPECT_EQ(s, book.sections[s].pages[i]->section);
        }
    }
    const Gamecore::PlantBookPage& day2 = *book.sections[1].pages[1];
    // Layout paths are built as /plantbook/, then the section tag, then the page name, then
    // /page.gui. The pb_day2 layout is read and its panel is found.
    EXPECT_EQ("/plantbook/journal/pb_day2/page.gui", day2.layoutPath);
    EXPECT_NE(nullptr, day2.getGuiRoot().getRootWidget().findWidget(Name<Gui::Widget>("pb_day2_panel"), false));
    EXPECT_EQ("/plantbook/plants/pb_c/page.gui", book.sections[0].pages[2]->layoutPath);
}

TEST_F(PlantBookTest, EnabledPagesComeFirstInTheOrderTheyWereEnabled)
{
    PlantBook book(*window);
    // Enabling swaps the page with the one at position enabledCount. pb_c at 2 swaps with pb_a at
    // 0, giving pb_c, pb_b, pb_a, pb_d; then pb_a at 2 swaps with pb_b at 1.
    PlantBookSection& plants = book.sections[0];
    plants.enablePage(PageName("pb_c"));
    EXPECT_EQ((std::vector<std::string>{"pb_c", "pb_b", "pb_a", "pb_d"}), order(plants));
    plants.enablePage(PageName("pb_a"));
    EXPECT_EQ((std::vector<std::string>{"pb_c", "pb_a", "pb_b", "pb_d"}), order(plants));
    EXPECT_EQ(2u, plants.enabledCount);

    // None of these count: pb_c is enabled already, the instance 4 name does not match pb_a, and
    // pb_day1 belongs to the journal.
    plants.enablePage(PageName("pb_c"));
    plants.enablePage(PageName("pb_a").withInstance(4));
    plants.enablePage(PageName("pb_day1"));
    EXPECT_EQ(2u, plants.enabledCount) << "enabled already, or not a page of this section";
    // pb_b already sits at position enabledCount, 2, so only the count changes.
    plants.enablePage(PageName("pb_b"));
    EXPECT_EQ((std::vector<std::string>{"pb_c", "pb_a", "pb_b", "pb_d"}), order(plants)) << "in place already";
    EXPECT_EQ(3u, plants.enabledCount);
    EXPECT_EQ(0u, book.sections[1].enabledCount);
}

TEST_F(PlantBookTest, TheOrderSurvivesSavingAndLoading)
{
    PlantBook book(*window);
    book.enabled = true;
    book.sections[0].enablePage(PageName("pb_c"));
    book.sections[0].enablePage(PageName("pb_a"));
    book.sections[1].enablePage(PageName("pb_day2"));

    // After the enabled flag, each section saves its page count, the file position of each page in
    // its current order, then its enabled count. For plants that is 4, then 2, 0, 1, 3, then 2.
    // For the journal it is 2, then 1, 0, then 1.
    const std::string saved = savedXml(book);
    EXPECT_EQ(nested(boolValue(true) +
                     nested(uintValue(4) + uintValue(2) + uintValue(0) + uintValue(1) + uintValue(3) + uintValue(2)) +
                     nested(uintValue(2) + uintValue(1) + uintValue(0) + uintValue(1))),
        saved);

    PlantBook loaded(*window);
    loadXml(loaded, saved);
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ((std::vector<std::string>{"pb_c", "pb_a", "pb_b", "pb_d"}), order(loaded.sections[0]));
    EXPECT_EQ(2u, loaded.sections[0].enabledCount);
    EXPECT_EQ((std::vector<std::string>{"pb_day2", "pb_day1"}), order(loaded.sections[1]));
    EXPECT_EQ(1u, loaded.sections[1].enabledCount);
    EXPECT_EQ(saved, savedXml(loaded));
}

TEST_F(PlantBookTest, ASectionThatDoesNotFitItsPagesKeepsTheFileOrder)
{
    const std::string journal = nested(uintValue(2) + uintValue(1) + uintValue(0) + uintValue(1));
    struct Case
    {
        const char* what;
        std::string plants;
    };
    // Each plants entry breaks a rule: the count differs from the four pages, a position is 4 or
    // repeated, or the enabled count exceeds the pages.
    const Case cases[] = {
        {"fewer pages", nested(uintValue(3) + uintValue(2) + uintValue(0) + uintValue(1) + uintValue(1))},
        {"more pages",
            nested(uintValue(5) + uintValue(2) + uintValue(0) + uintValue(1) + uintValue(3) + uintValue(4) + uintValue(1))},
        {"out of range", nested(uintValue(4) + uintValue(2) + uintValue(0) + uintValue(1) + uintValue(4) + uintValue(1))},
        {"repeated", nested(uintValue(4) + uintValue(2) + uintValue(0) + uintValue(2) + uintValue(3) + uintValue(1))},
        {"too many enabled", nested(uintValue(4) + uintValue(2) + uintValue(0) + uintValue(1) + uintValue(3) + uintValue(5))},
    };
    for (const Case& c : cases)
    {
        PlantBook book(*window);
        // Enabling pb_d before loading shows that a rejected section goes back to file order with
        // nothing enabled instead of keeping its state.
        book.sections[0].enablePage(PageName("pb_d"));
        loadXml(book, nested(boolValue(true) + c.plants + journal));
        EXPECT_EQ(fileOrder, order(book.sections[0])) << c.what;
        EXPECT_EQ(0u, book.sections[0].enabledCount) << c.what;
        EXPECT_EQ((std::vector<std::string>{"pb_day2", "pb_day1"}), order(book.sections[1])) << c.what << ": the rest loads";
        EXPECT_EQ(1u, book.sections[1].enabledCount) << c.what;
        EXPECT_TRUE(book.enabled) << c.what;
    }

    PlantBook book(*window);
    // A count of four billion with one value after it throws instead of reading on.
    EXPECT_THROW(loadXml(book, nested(boolValue(true) + nested(uintValue(4000000000u) + uintValue(1)))),
        TiXmlExt::Exception)
        << "a count beyond the saved values";
}

// A file broken while the book is open is re-read without throwing and leaves the sections, their
// pages and what is enabled as they were; a file that reads well is then read again as before.
TEST_F(PlantBookTest, ABrokenFileReadAgainLeavesTheBookAsItWas)
{
    PlantBook book(*window);
    book.sections[0].enablePage(PageName("pb_c"));
    const Gamecore::PlantBookPage* first = book.sections[0].pages[0].get();
    const std::vector<std::string> enabledOrder = order(book.sections[0]);

    // Each file lacks one of the two sections, which the constructor rejects; reloading must
    // neither throw nor replace any page object.
    for (const char* broken : {"<plantbook><sections><plants><page>pb_x</page></plants></sections></plantbook>",
             "<plantbook><sections><journal/></sections></plantbook>"})
    {
        files.write("plantbook/plantbook.xml", broken);
        EXPECT_NO_THROW(book.reloadFile("/plantbook/plantbook.xml")) << broken;
        EXPECT_EQ(enabledOrder, order(book.sections[0])) << broken;
        EXPECT_EQ(book.sections[0].pages[0].get(), first) << broken;
        EXPECT_EQ(1u, book.sections[0].enabledCount) << broken;
        EXPECT_EQ(2u, book.sections[1].pages.size()) << broken;
    }

    // A file with both sections replaces the pages and sets the enabled count back to 0.
    files.write("plantbook/plantbook.xml", "<plantbook><sections><plants><page>pb_x</page></plants>"
                                           "<journal/></sections></plantbook>");
    book.reloadFile("/plantbook/plantbook.xml");
    EXPECT_EQ((std::vector<std::string>{"pb_x"}), order(book.sections[0]));
    EXPECT_EQ(0u, book.sections[0].enabledCount);
    EXPECT_TRUE(book.sections[1].pages.empty());
}

TEST(PlantBookFileTest, SectionsAreOptionalButNeedBothParts)
{
    boost::intrusive_ptr<QuietWindow> window(new QuietWindow);
    // A sections element with only one of plants and journal throws ElementException.
    for (const char* file : {"<plantbook><sections><plants/></sections></plantbook>",
                             "<plantbook><sections><journal/></sections></plantbook>"})
    {
        DataFiles files(FileList{{"plantbook/plantbook.xml", file}});
        EXPECT_THROW(PlantBook book(*window), TiXmlExt::ElementException) << file;
    }
    // An empty file, an unterminated root, a plantbook without sections and a root of another name
    // all give two empty sections.
    for (const char* file : {"", "<plantbook>", "<plantbook/>", "<book><sections><plants><page>x</page></plants>"
                                                                 "<journal/></sections></book>"})
    {
        DataFiles files(FileList{{"plantbook/plantbook.xml", file}});
        PlantBook book(*window);
        EXPECT_TRUE(book.sections[0].pages.empty() && book.sections[1].pages.empty()) << file;
    }
}
