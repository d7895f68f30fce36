/*
 * Tests the plant-book screen. Each test plays the sample game into the square, enables some plant
 * pages and opens the book through deferred events. It then checks which pages form the shown
 * spread, which page buttons are enabled, where the page GUIs were moved and what the frame draws.
 * The spread names, button states and picture counts come from the fixture's readers. A test can
 * rewrite the front folder's copy of the layout file, and the screen reads that copy again at its
 * next opening.
 */
#include "BookRig.h"

#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"

#include <gtest/gtest.h>

namespace
{
// Adds plant-book readers to the book fixture: enabling pages by count, naming the shown spread,
// counting book pictures and reaching a page's root widget.
class PlantBookScreen : public BookScreenTest
{
protected:
    // Enables the first `count` plant pages in file order.
    static void enablePages(unsigned int count)
    {
        // The sample's five plant pages in file order, so `count` may be at most five.
        const char* const names[] = {"nightshade", "mandrake", "wolfsbane", "garlic", "rue"};
        // Only the first section is enabled. Each call enables from the first page again, so
        // raising the count adds pages.
        for (unsigned int i = 0; i < count; ++i)
            plantBook().sections[0].enablePage(Name<Gamecore::PlantBookPage>(names[i]));
    }

    // The shown spread as "left+right" page names ("left" alone on the last one); "" without a screen.
    std::string spread() const
    {
        const auto* screen = plantScreen();
        if (!screen)
            return "";
        // A missing left page reads as "?", so a spread without any page still yields a string
        // that cannot match a page name.
        std::string names = screen->getLeftPage() ? screen->getLeftPage()->name.str() : "?";
        // The last spread of an odd count has no right page: five pages end on "rue" alone.
        if (screen->getRightPage())
            names += "+" + screen->getRightPage()->name.str();
        return names;
    }

    // The pictures directly under the book scene's root.
    std::size_t bookPictures() const
    {
        std::size_t count = 0;
        // Only direct children of the root are counted, and only the 2D objects among them. With a
        // layout this is the dimming and the book (2); without a layout it is the dimming alone
        // (1).
        for (SceneNode* node : plantScreen()->getBookScene().getRoot()->getChildren())
            count += dynamic_cast<SceneObject2d*>(node) ? 1 : 0;
        return count;
    }

    // The widget whose visibility and place the tests read for each page.
    static const Gui::Widget& rootOf(const Gamecore::PlantBookPage& page)
    {
        return page.getGuiRoot().getRootWidget();
    }
};

// Five pages pair up as 0+1, 2+3 and 4, and each button press moves two pages at a time.
TEST_F(PlantBookScreen, FivePagesShowAsThreeSpreadsTurnedTwoAtATime)
{
    playIntoSquare();
    enablePages(5);
    openPlantBook();
    ASSERT_NE(plantScreen(), nullptr);
    EXPECT_TRUE(isPlantBookOpen());
    EXPECT_FALSE(isSpellBookOpen());
    EXPECT_EQ(game->sounds().back(), "sound/sfx/sfx_book_open");
    EXPECT_EQ(spread(), "nightshade+mandrake");
    // "-+" means prev_page is disabled and next_page is enabled, in the order plantButtons asks.
    EXPECT_EQ(plantButtons(), "-+");
    EXPECT_TRUE(rootOf(*plantScreen()->getLeftPage()).isVisible());

    // The first page is kept so that its visibility can be checked once it has been turned away.
    Gamecore::PlantBookPage* first = plantScreen()->getLeftPage();
    clickControl("next_page");
    EXPECT_EQ(spread(), "wolfsbane+garlic");
    EXPECT_EQ(plantButtons(), "++");
    EXPECT_FALSE(rootOf(*first).isVisible()) << "the pages turned away are hidden";
    clickControl("next_page");
    EXPECT_EQ(spread(), "rue");
    // On the last spread only prev_page is enabled.
    EXPECT_EQ(plantButtons(), "+-");
    clickControl("prev_page");
    EXPECT_EQ(spread(), "wolfsbane+garlic");

    clickControl("prev_page");
    EXPECT_EQ(spread(), "nightshade+mandrake");
    EXPECT_EQ(plantButtons(), "-+");

    clickControl("close");
    EXPECT_EQ(plantScreen(), nullptr);
    EXPECT_FALSE(isPlantBookOpen());
    EXPECT_EQ(game->sounds().back(), "sound/sfx/sfx_book_close");
    // Closing hides every page of the section, including pages the last spread never showed.
    for (const auto& page : plantBook().sections[0].pages)
        EXPECT_FALSE(rootOf(*page).isVisible()) << page->name.str();
}

// With no enabled page the open event leaves the machine in Closed.
TEST_F(PlantBookScreen, FewPagesDisableTheButtonsAndNoPageKeepsTheBookShut)
{
    playIntoSquare();
    openPlantBook();
    EXPECT_EQ(plantScreen(), nullptr) << "no enabled page";
    EXPECT_NE(closed(), nullptr);

    struct Case
    {
        unsigned int pages;
        const char* spread;
        const char* buttons;
    };
    // One page shows alone with both buttons off. Two pages fill one spread, so both buttons stay
    // off. A third page enables next_page because "wolfsbane" is left for a second spread.
    const Case cases[] = {{1, "nightshade", "--"}, {2, "nightshade+mandrake", "--"}, {3, "nightshade+mandrake", "-+"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pages);
        enablePages(c.pages);
        openPlantBook();
        EXPECT_EQ(spread(), c.spread);
        EXPECT_EQ(plantButtons(), c.buttons);
        clickControl("close");
        // Each case has to close the book before the next case enables more pages and opens it
        // again.
        ASSERT_EQ(plantScreen(), nullptr);
    }

    // Pages enabled while the book is open show at its next opening.
    openPlantBook();
    enablePages(5);
    EXPECT_EQ(plantButtons(), "-+");
    clickControl("next_page");
    EXPECT_EQ(spread(), "wolfsbane+garlic");
}

TEST_F(PlantBookScreen, ThePagesMoveToTheBooksLeftAndRightPlaces)
{
    playIntoSquare();
    enablePages(2);
    openPlantBook();
    ASSERT_NE(plantScreen(), nullptr);
    // The left page goes to the layout's position element (62, 64).
    EXPECT_EQ(rootOf(*plantScreen()->getLeftPage()).getX(), 62);
    EXPECT_EQ(rootOf(*plantScreen()->getLeftPage()).getY(), 64);
    // The right page is placed 430 to the right of the left one, as the layout's right element
    // says.
    EXPECT_EQ(rootOf(*plantScreen()->getRightPage()).getX(), 62 + 430);
    EXPECT_EQ(rootOf(*plantScreen()->getRightPage()).getY(), 64);
    EXPECT_EQ(bookPictures(), 2u) << "the dimming and the book";
    clickControl("close");

    // An element without its attributes or with a bad number counts as absent.
    std::string text = sampleFile("plantbook/plantbook.xml");
    text.replace(text.find("<right relativeX=\"430\" relativeY=\"0\"/>"), 37, "<right relativeX=\"9\"/>");
    text.replace(text.find("<left relativeX=\"0\""), 19, "<left relativeX=\"x1\"");
    text.replace(text.find("<position x=\"62\" y=\"64\"/>"), 25, "<position x=\"10\" y=\"20\"/>");
    front.write("plantbook/plantbook.xml", text);
    openPlantBook();
    ASSERT_NE(plantScreen(), nullptr);
    // The position element moved to 10, 20, and the left page lands there.
    EXPECT_EQ(rootOf(*plantScreen()->getLeftPage()).getX(), 10);
    EXPECT_EQ(rootOf(*plantScreen()->getLeftPage()).getY(), 20);
    // With the right element's attributes incomplete and the left's relativeX not a number, both
    // pages sit at the position itself, with no offset.
    EXPECT_EQ(rootOf(*plantScreen()->getRightPage()).getX(), 10);
    EXPECT_EQ(rootOf(*plantScreen()->getRightPage()).getY(), 20);
    clickControl("close");

    // Without a layout there is no book picture and the pages keep their places.
    front.write("plantbook/plantbook.xml", "<notabook/>");
    openPlantBook();
    ASSERT_NE(plantScreen(), nullptr);
    // Only the dimming remains without a layout.
    EXPECT_EQ(bookPictures(), 1u);
    EXPECT_EQ(rootOf(*plantScreen()->getLeftPage()).getX(), 10);
}

TEST_F(PlantBookScreen, TheOpenBookIsDrawnOverTheDimmedGame)
{
    playIntoSquare();
    enablePages(2);
    openPlantBook();
    game->moveMouse(500, 740);
    game->step();
    const ReadbackFrame frame = game->frame();
    // The pixel 8 in from the book's top-left corner at 62, 64.
    EXPECT_EQ(DrawRig::rgb(frame.at(62 + 8, 64 + 8)), 0x285A2Du) << "the plant book's cover";
    // The right page's picture: its parchment square at the page's layout place.
    EXPECT_EQ(DrawRig::rgb(frame.at(62 + 430 + 120 + 2, 64 + 180 + 2)), 0xDECCA0u);
}
}
