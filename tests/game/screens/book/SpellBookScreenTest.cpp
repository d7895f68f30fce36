/*
 * Tests the spell-book screen. Each test opens the book through a deferred OpenSpellBook event, or
 * through the screen's static request for instruction pages. It then checks which instruction or
 * spell page is chosen, how the page buttons step through pages, and the double page built in the
 * book's scene with its ingredient lines and ticks. Other tests cover how a broken layout file is
 * handled, the HUD button while the book is open, how the book captures input, and the drawn
 * pixels. The sample's spells 1 and 3 are invisible. Taking an object and marking its ingredient
 * found affect the ticks only when the book next opens, because the double page is built at
 * opening.
 */
#include "BookRig.h"

#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hud/Hud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace
{
// Adds readers for spell pages, their widgets and the ingredient lines of the double page, plus a
// helper that takes an object the way the game does.
class SpellBookScreen : public BookScreenTest
{
protected:
    // Indexes the book's spells without a bounds check; the sample has four.
    static Gamecore::Spell& spell(unsigned int index) { return *spellBook().spells[index]; }

    static bool pageWidgetVisible(Gamecore::Spell& page, const char* name)
    {
        // Any instance of the name matches. A missing widget counts as not visible.
        Gui::Widget* widget = page.getGuiRoot().getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
        return widget && widget->isVisible();
    }

    static std::string ingredientName(unsigned int i)
    {
        char name[40];
        // A two-digit, zero-padded index, so 3 gives "spellbook_ingredient_text_03", the name the
        // double page gives its ingredient lines.
        std::snprintf(name, sizeof name, "spellbook_ingredient_text_%02u", i);
        return name;
    }

    // Whether the ingredient line carries its tick (its only child).
    bool ticked(unsigned int i) const
    {
        SceneNode* text = doublePageNode(ingredientName(i));
        // False when the line is missing, when it has more or fewer than one child, or when that
        // child is not a 2D object.
        return text && text->getChildren().size() == 1 && dynamic_cast<SceneObject2d*>(text->getChildren()[0]);
    }

    void takeObject(const char* name)
    {
        // What taking an object into the inventory does to the book (Fsm::addInventoryObject).
        ASSERT_TRUE(gameData->inventory->take(Name<Gamecore::InventoryObject>(name)));
        // The tick does not appear in a book that is already open; the book has to be opened
        // again.
        spellBook().setIngredientFound(Name<Gamecore::InventoryObject>(name));
    }
};

TEST_F(SpellBookScreen, EnablingTheBookOpensItAtTheFirstInstructionPageAndCloseGoesBack)
{
    Fsm& machine = playIntoSquare();
    EXPECT_FALSE(isSpellBookOpen());
    spellBook().enabled = true;
    openSpellBook();
    ASSERT_NE(spellScreen(), nullptr);
    EXPECT_TRUE(isSpellBookOpen());
    EXPECT_FALSE(isPlantBookOpen());
    // An enabled book without a request or a current page opens at the first instruction page.
    EXPECT_EQ(shownPage(), "instruction 0");
    EXPECT_TRUE(spellBook().opened);
    // prev_page is off on the first page, next_page is on, "instructions" is off because that
    // section is already shown, and "recipes" is on.
    EXPECT_EQ(spellButtons(), "-+-+");
    EXPECT_EQ(game->sounds().back(), "sound/sfx/sfx_book_open");

    // The page's own GUI stays hidden: its copy in the book's scene is what is drawn.
    EXPECT_FALSE(spellBook().instructions[0]->getGuiRoot().getRootWidget().isVisible());
    SceneNode* pageNode = doublePageNode("spellbook_page_sub_scene");
    ASSERT_NE(pageNode, nullptr);
    EXPECT_EQ(pageNode->getChildren().size(), 1u);
    // The page's copy is moved to the layout's page offset, 62, 64.
    EXPECT_EQ(pageNode->getPosition(), Math::Vector3(62.0f, 64.0f, 0.0f));
    SceneNode* back = doublePageNode("spellbook_back_sub_scene");
    ASSERT_NE(back, nullptr);
    // The back sub-scene sits at depth 50 and the fore sub-scene at -50, with the page copy at 0
    // between them.
    EXPECT_EQ(back->getPosition(), Math::Vector3(0.0f, 0.0f, 50.0f));
    ASSERT_EQ(back->getChildren().size(), 2u) << "the dimming and the book";
    // The dimming spans the 1024-pixel screen width; the book picture follows it at the layout
    // position and depth -5.
    EXPECT_EQ(static_cast<SceneObject2d*>(back->getChildren()[0])->getWidth(), 1024.0f);
    EXPECT_EQ(back->getChildren()[1]->getPosition(), Math::Vector3(62.0f, 64.0f, -5.0f));
    ASSERT_NE(doublePageNode("spellbook_fore_sub_scene"), nullptr);
    EXPECT_EQ(doublePageNode("spellbook_fore_sub_scene")->getPosition(), Math::Vector3(0.0f, 0.0f, -50.0f));

    // Only the sounds played from here on are compared, so the opening sound is left out.
    const std::size_t soundsBefore = game->sounds().size();
    clickControl("close");
    EXPECT_EQ(spellScreen(), nullptr);
    EXPECT_NE(closed(), nullptr);
    EXPECT_FALSE(isSpellBookOpen());
    const std::vector<std::string> closing(game->sounds().begin() + soundsBefore, game->sounds().end());
    EXPECT_EQ(closing, std::vector<std::string>{"sound/sfx/sfx_book_close"}) << "and no idle-click sound";
    EXPECT_FALSE(spellBook().instructions[0]->getGuiRoot().getRootWidget().isVisible());
    (void)machine;
}

// Spells 1 and 3 are invisible. next_page skips invisible pages, while prev_page and an explicit
// current page can land on one, as the cases show.
TEST_F(SpellBookScreen, ThePageButtonsWalkTheInstructionAndVisibleSpellPages)
{
    playIntoSquare();
    struct Case
    {
        const char* from;
        const char* button;
        boost::optional<unsigned int> currentPage;
        const char* to;
        // On spell pages "instructions" is enabled and "recipes" disabled; on instruction pages it
        // is the other way round.
        const char* buttons; // prev_page, next_page, instructions, recipes
    };
    const Case cases[] = {
        {"instruction 0", "next_page", boost::none, "instruction 1", "++-+"},
        {"instruction 1", "next_page", boost::none, "spell 0", "+++-"},
        {"spell 0", "next_page", boost::none, "spell 2", "+-+-"},
        {"spell 2", "prev_page", boost::none, "spell 1", "+++-"},
        {"spell 0", "prev_page", boost::none, "instruction 1", "++-+"},
        {"instruction 1", "prev_page", boost::none, "instruction 0", "-+-+"},
        {"spell 2", "instructions", boost::none, "instruction 0", "-+-+"},
        {"instruction 1", "recipes", boost::none, "spell 0", "+++-"},
        {"instruction 0", "recipes", 2u, "spell 2", "+-+-"},
        {"instruction 0", "recipes", 1u, "spell 1", "+++-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.from) + " " + c.button);
        // "recipes" goes to this current page when one is set, and to spell 0 otherwise.
        spellBook().currentPage = c.currentPage;
        const std::string from = c.from;
        // Reads the number after the space: "spell 2" gives 2.
        const unsigned int index = static_cast<unsigned int>(std::stoul(from.substr(from.find(' ') + 1)));
        // A prefix test: rfind from position 0 only matches at the start.
        if (from.rfind("spell", 0) == 0)
            openSpellBook(index);
        else
            openAtInstruction(index);
        ASSERT_EQ(shownPage(), c.from);
        clickControl(c.button);
        EXPECT_EQ(shownPage(), c.to);
        EXPECT_EQ(spellButtons(), c.buttons);
        // The turn has ended within the frames clickControl steps.
        EXPECT_FALSE(spellScreen()->isBusy());
        clickControl("close");
        ASSERT_EQ(spellScreen(), nullptr);
    }
}

TEST_F(SpellBookScreen, OpeningChoosesTheRequestedCurrentOrNearestVisiblePage)
{
    playIntoSquare();
    struct Case
    {
        boost::optional<unsigned int> request;
        boost::optional<unsigned int> currentPage;
        bool firstInvisible;
        const char* shown;
    };
    // A request wins over the current page. A current page that is invisible gives way to a
    // visible spell, spell 0 before spell 2, as the fifth case shows when spell 0 is hidden too.
    // An out-of-range request of 7 falls back to the first instruction page.
    const Case cases[] = {
        {2u, 0u, false, "spell 2"},
        {boost::none, boost::none, false, "instruction 0"},
        {boost::none, 2u, false, "spell 2"},
        {boost::none, 1u, false, "spell 0"},
        {boost::none, 1u, true, "spell 2"},
        {7u, boost::none, false, "instruction 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.shown));
        spellBook().currentPage = c.currentPage;
        // Reset in every case, so that only the fifth case hides spell 0.
        spell(0).invisible = c.firstInvisible;
        openSpellBook(c.request);
        EXPECT_EQ(shownPage(), c.shown);
        // The static request is consumed when the screen is entered, so it cannot leak into the
        // next opening.
        EXPECT_FALSE(FsmStates::BookStates::SpellBookOpen::requestPage) << "the entry takes the request";
        clickControl("close");
        ASSERT_EQ(spellScreen(), nullptr);
    }
}

TEST_F(SpellBookScreen, ABookWithoutAPageToShowDoesNotOpen)
{
    playIntoSquare();
    // With no instruction page and no visible spell, there is nothing to show.
    spellBook().instructions.clear();
    for (auto& page : spellBook().spells)
        page->invisible = true;
    openSpellBook();
    EXPECT_EQ(spellScreen(), nullptr);

    // Without instruction pages and without a current page, the first visible spell page.
    spell(2).invisible = false;
    openSpellBook();
    EXPECT_EQ(shownPage(), "spell 2");
    // prev_page can step back onto invisible spell 1. next_page has no visible page after spell 2.
    // Both section buttons are off: there are no instructions, and the book is already on spells.
    EXPECT_EQ(spellButtons(), "+---") << "back onto the invisible page before it, as the page buttons go";

    // Rebuilding a book that has lost its last page closes it.
    spell(2).invisible = true;
    // A rebuild of the open book with no page to show ends in Closed.
    game->machine().postDeferredEvent(BookEvents::ReloadSpellBook());
    game->step();
    EXPECT_EQ(spellScreen(), nullptr);
    EXPECT_NE(closed(), nullptr);

    // An empty spell list also keeps the book shut.
    spellBook().spells.clear();
    openSpellBook();
    EXPECT_EQ(spellScreen(), nullptr);
}

TEST_F(SpellBookScreen, ASpellPageListsItsIngredientsWithTicksWhenItIsEnabled)
{
    playIntoSquare();
    openSpellBook(0u);
    // Until spell 0 is enabled, its page shows the "disabled" widget and the double page has no
    // ingredient lines.
    EXPECT_FALSE(pageWidgetVisible(spell(0), "enabled"));
    EXPECT_TRUE(pageWidgetVisible(spell(0), "disabled"));
    EXPECT_EQ(doublePageNode(ingredientName(0)), nullptr);
    clickControl("close");

    spell(0).enabled = true;
    takeObject("lard");
    openSpellBook(0u);
    EXPECT_TRUE(pageWidgetVisible(spell(0), "enabled"));
    EXPECT_FALSE(pageWidgetVisible(spell(0), "disabled"));
    // The grease's page: four things to take, and its three steps shown with its picture.
    ASSERT_EQ(spell(0).ingredients.size(), 4u);
    SceneNode* pageNode = doublePageNode("spellbook_page_sub_scene");
    for (unsigned int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        auto* text = dynamic_cast<SceneText*>(doublePageNode(ingredientName(i)));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getParent(), pageNode);
        const Gamecore::SpellIngredient& ingredient = *spell(0).ingredients[i];
        // Each line sits at its ingredient's own x and y, at depth -10 within the page sub-scene.
        EXPECT_EQ(text->getPosition(), Math::Vector3(static_cast<float>(ingredient.x), static_cast<float>(ingredient.y), -10.0f));
        EXPECT_EQ(text->getColor(), 0xFF000000u);
        EXPECT_FALSE(text->getText().empty());
    }
    EXPECT_TRUE(ticked(0)) << "the lard was taken";
    EXPECT_FALSE(ticked(1)) << "the grave soil was not";
    EXPECT_FALSE(ticked(2)) << "nor the feather";
    // The lines stop at the ingredient count: there is no fifth line.
    EXPECT_EQ(doublePageNode(ingredientName(4)), nullptr);
    Gui::Widget* learnt =
        spell(0).getGuiRoot().getRootWidget().findWidget(Name<Gui::Widget>("enabled").withInstance(-1), false);
    ASSERT_NE(learnt, nullptr);
    for (const char* step : {"step_1", "step_2", "step_3"})
    {
        Gui::Widget* line = learnt->findWidget(Name<Gui::Widget>(step).withInstance(-1), false);
        ASSERT_NE(line, nullptr) << step << " with the learnt recipe's picture";
        EXPECT_TRUE(line->isVisible()) << step;
    }
    // The tick sits 32 to the left of and 18 above its line; the drawing test checks the same
    // offset in pixels.
    EXPECT_EQ(doublePageNode(ingredientName(0))->getChildren()[0]->getPosition(), Math::Vector3(-32.0f, -18.0f, 0.0f));

    // Taking the grave soil shows its tick at the next opening.
    takeObject("grave_soil");
    // The book is still open, so its lines keep the state they had when it was built.
    EXPECT_FALSE(ticked(1));
    clickControl("close");
    openSpellBook(0u);
    EXPECT_TRUE(ticked(1));
}

// A second click while a turn is busy is dropped, so only one page is turned.
TEST_F(SpellBookScreen, ADoubleClickTurnsOnePageAndAReReadRebuildsTheSamePage)
{
    playIntoSquare();
    openAtInstruction(0);
    // Lets a frame lay out the controls before the clicks land on them.
    game->step();
    const Gui::GuiRoot& controls = spellScreen()->getControls().root();
    game->clickOn(controls, "next_page");
    EXPECT_TRUE(spellScreen()->isBusy());
    game->clickOn(controls, "next_page");
    game->step();
    EXPECT_EQ(shownPage(), "instruction 1");
    game->step();
    EXPECT_EQ(shownPage(), "instruction 1");

    // The new page may take the freed one's address: the old page, switched off, tells them apart.
    SceneNode* pageBefore = doublePageNode("spellbook_page_sub_scene");
    ASSERT_NE(pageBefore, nullptr);
    ASSERT_TRUE(pageBefore->isEnabled());
    // The old node is marked so that a rebuilt node can be told apart from it even if it reuses
    // the address.
    pageBefore->setEnabled(false);
    // Reloading the screen's layout file starts a rebuild; the screen stays busy until the next
    // frame.
    const_cast<FsmStates::BookStates::SpellBookOpen*>(spellScreen())->reloadFile("/spellbook/spellbook.xml");
    EXPECT_TRUE(spellScreen()->isBusy());
    game->step();
    ASSERT_NE(spellScreen(), nullptr);
    EXPECT_EQ(shownPage(), "instruction 1");
    EXPECT_FALSE(spellScreen()->isBusy());
    ASSERT_NE(doublePageNode("spellbook_page_sub_scene"), nullptr);
    // An enabled node here can only be the newly built one.
    EXPECT_TRUE(doublePageNode("spellbook_page_sub_scene")->isEnabled()) << "built anew";
}

TEST_F(SpellBookScreen, AnIncompleteLayoutLeavesOutOnlyItsBrokenParts)
{
    playIntoSquare();
    spell(0).enabled = true;
    takeObject("lard");
    const std::string whole = sampleFile("spellbook/spellbook.xml");
    // Cuts from "<element" up to and including its next "/>", so it only removes self-closing
    // elements.
    auto without = [&whole](const std::string& element) {
        const std::size_t start = whole.find("<" + element);
        return whole.substr(0, start) + whole.substr(whole.find("/>", start) + 2);
    };
    std::string badNumber = whole;
    // Only the first x="62" is replaced.
    badNumber.replace(badNumber.find("x=\"62\""), 6, "x=\"abc\"");
    struct Case
    {
        const char* name;
        std::string text;
        bool picture;
        Math::Vector3 offset;
        bool ticks;
        bool ingredients;
    };
    // Without pageOffset the page sits at the origin. Without checkMark the lines have no ticks. A
    // bad number drops only the book picture. A file that is not XML drops the picture, the offset
    // and the lines, yet the page still opens.
    const Case cases[] = {
        {"whole", whole, true, Math::Vector3(62.0f, 64.0f, 0.0f), true, true},
        {"no pageOffset", without("pageOffset"), true, Math::Vector3(0.0f, 0.0f, 0.0f), true, true},
        {"no checkMark", without("checkMark"), true, Math::Vector3(62.0f, 64.0f, 0.0f), false, true},
        {"x is abc", badNumber, false, Math::Vector3(62.0f, 64.0f, 0.0f), true, true},
        {"not XML", "<spellbook", false, Math::Vector3(0.0f, 0.0f, 0.0f), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The front copy is read again at each opening, so every case gets its own layout.
        front.write("spellbook/spellbook.xml", c.text);
        openSpellBook(0u);
        ASSERT_NE(spellScreen(), nullptr);
        EXPECT_EQ(shownPage(), "spell 0");
        EXPECT_EQ(doublePageNode("spellbook_back_sub_scene")->getChildren().size(), c.picture ? 2u : 1u);
        EXPECT_EQ(doublePageNode("spellbook_page_sub_scene")->getPosition(), c.offset);
        EXPECT_EQ(doublePageNode(ingredientName(0)) != nullptr, c.ingredients);
        EXPECT_EQ(ticked(0), c.ticks) << "the lard, taken";
        clickControl("close");
    }
}

// The HUD's spell_book button stays hidden while the book is open and shows two frames after the
// book has closed.
TEST_F(SpellBookScreen, TheHudShowsTheBookButtonOnlyOnceTheBookHasClosed)
{
    playIntoSquare();
    spellBook().enabled = true;
    openSpellBook();
    ASSERT_TRUE(isSpellBookOpen());
    auto* hud = FsmStates::HudStates::Visible::live();
    ASSERT_NE(hud, nullptr);
    Gui::Widget* button = hud->find("spell_book");
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isVisible());

    // The enable request arrives while the book is open and shows no button for three frames.
    game->machine().postDeferredEvent(HudEvents::EnableSpellBook());
    for (int frame = 0; frame < 3; ++frame)
    {
        game->step();
        EXPECT_FALSE(button->isVisible()) << "frame " << frame;
    }
    clickControl("close");
    ASSERT_FALSE(isSpellBookOpen());
    game->step();
    game->step();
    EXPECT_TRUE(button->isVisible());
}

TEST_F(SpellBookScreen, WhileOpenTheBookTakesEveryInputAndShowsTheIdleCursor)
{
    Fsm& machine = playIntoSquare();
    openSpellBook();
    game->moveMouse(400, 300);
    game->step();
    // Any instance named "idle" matches.
    EXPECT_EQ(currentCursorRequest().cursor, Name<Gamecore::Cursor>("idle").withInstance(-1));

    // A handler behind the book's hears that it was passed over, for mouse and keyboard input.
    StateLiveness liveness;
    int handled = 0;
    int skipped = 0;
    // One handler at priority 4 is added before each of the three inputs. Its handle callback
    // counts and returns true, and its skip callback counts when the book passes it over.
    auto listen = [&] {
        machine.addPrioritizedHandler(makePrioritizedHandler(
            4, liveness, [&handled] { ++handled; return true; }, [&skipped] { ++skipped; }));
    };
    listen();
    game->leftDown(400, 300);
    listen();
    game->leftUp(400, 300);
    listen();
    game->press(65);
    EXPECT_EQ(handled, 0);
    // At least one skip for each of the three inputs; none of the inputs reaches the handler.
    EXPECT_GE(skipped, 3);
    EXPECT_NE(spellScreen(), nullptr);

    // The page GUIs get nothing: their pointer never moved.
    EXPECT_EQ(spellBook().instructions[0]->getGuiRoot().getLastPointerX(), -1);
}

TEST_F(SpellBookScreen, AnEnabledSpellPageIsDrawnWithItsBookIngredientsAndTicks)
{
    playIntoSquare();
    spell(0).enabled = true;
    takeObject("lard");
    openSpellBook(0u);
    game->step();
    const ReadbackFrame frame = game->frame();

    // The book's cover at its top-left corner; the page of parchment inside it.
    EXPECT_EQ(DrawRig::rgb(frame.at(62 + 8, 64 + 8)), 0x5A1E3Cu);
    // A point inside the book, 300 right and 40 down from its corner, where parchment is expected.
    EXPECT_EQ(DrawRig::rgb(frame.at(62 + 300, 64 + 40)), 0xDECCA0u);
    // Looks for pure black in a 120-wide box reaching 20 above and 20 below y0.
    auto black = [&frame](int left, int y0) {
        for (int y = y0 - 20; y < y0 + 20; ++y)
            for (int x = left; x < left + 120; ++x)
                if (DrawRig::rgb(frame.at(x, y)) == 0x000000u)
                    return true;
        return false;
    };
    // Looks for the tick's colour in a 24-pixel square from the given top-left corner.
    auto green = [&frame](int left, int top) {
        for (int y = top; y < top + 24; ++y)
            for (int x = left; x < left + 24; ++x)
                if (DrawRig::rgb(frame.at(x, y)) == 0x1E9628u)
                    return true;
        return false;
    };
    // The first ingredient line, the lard taken: a black glyph, and left of and above it its green tick.
    const Gamecore::SpellIngredient& first = *spell(0).ingredients[0];
    // Ingredient places are relative to the page, so the page offset 62, 64 is added.
    EXPECT_TRUE(black(first.x + 62, first.y + 64));
    // The tick's scene offset of -32, -18 appears in screen pixels too.
    EXPECT_TRUE(green(first.x + 62 - 32, first.y + 64 - 18));
    // The first step below the things (the page layout's "step_1" at 540, 376): its words, and no tick.
    EXPECT_TRUE(black(540 + 62, 376 + 64));
    // The step lines carry no tick.
    EXPECT_FALSE(green(540 + 62 - 32, 376 + 64 - 18));
}
}

namespace
{
// The book's brown ink on its parchment: text, not the page or the cover.
bool bookInk(std::uint32_t rgb)
{
    // Counts dark pixels whose red part exceeds their green part, so dark brown ink counts and
    // pure black does not.
    return ((rgb >> 16) & 0xFF) < 0x90 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x70 &&
           ((rgb >> 16) & 0xFF) > ((rgb >> 8) & 0xFF);
}

TEST_F(SpellBookScreen, TheFirstInstructionPageTellsWhatThePagesMeanAndHowAPotionIsBrewed)
{
    playIntoSquare();
    spellBook().enabled = true;
    openSpellBook();
    game->step();
    ASSERT_EQ(shownPage(), "instruction 0");
    const ReadbackFrame frame = game->frame();
    // Saves the frame to the build folder so the page can be looked at.
    frame.savePng(MW_TEST_BUILD_DIR "/spellbook-intro.png");
    // Under the picture on the left page, what the pages show; on the right page the brewing steps,
    // down to the fifth.
    EXPECT_GT(frame.count(62 + 60, 64 + 300, 62 + 430, 64 + 440, bookInk), 1500u) << "the left page's text";
    EXPECT_GT(frame.count(62 + 480, 64 + 90, 62 + 850, 64 + 300, bookInk), 2500u) << "the right page's first steps";
    EXPECT_GT(frame.count(62 + 480, 64 + 300, 62 + 850, 64 + 540, bookInk), 2000u) << "the right page's last steps";
}
}
