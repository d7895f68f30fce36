/*
 * Tests an edit box's key and character handling, its width limit, caret placement, caret blinking
 * and hit rectangle. Each test runs on a fresh box that is the only widget in the GUI. newBox puts
 * in a box with the test font, and prepare types text and steps the caret from Home, so every case
 * starts from a known text and caret with an empty log. place advances the GUI so that text and
 * caret changes reach the scene nodes before they are read.
 */
#include "engine/gui/EditBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/scene/SceneText.h"

#include "GuiTextRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Key codes passed to onKeyDown. Backspace instead goes through onChar as a character.
const int keyEnd = 35, keyHome = 36, keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40, keyDelete = 46;
const int backspace = 8;

struct EditBoxTest : ::testing::Test, GuiTextRig, GuiFixtureBase
{
    Gui::EditBox* box = nullptr;

    // Listens by id before any box exists, yet the notices of every box that newBox later creates
    // under "name" still reach the log, as the cases below expect.
    EditBoxTest() { listen("name"); }

    void SetUp() override { newBox(); }

    // Replaces the GUI's widgets by one empty box with the test font.
    void newBox()
    {
        // Drops the focus first, so the root keeps no focus on a widget that is about to be
        // deleted.
        root->setFocus(nullptr);
        root->getRootWidget().deleteChildren();
        root->getRootWidget().clearChildList();
        box = new Gui::EditBox(*root, Name<Gui::Widget>("name"));
        // Only lowercase letters are allowed, which the "disallowed" case relies on.
        box->setAllowedCharacters(L"abcdefghijklmnopqrstuvwxyz");
        box->setFont(font.get());
        root->getRootWidget().addChild(box);
        log.clear();
    }

    void type(const std::wstring& text)
    {
        for (wchar_t c : text)
            box->onChar(static_cast<int>(c));
    }

    // The box holding the text with the caret at the position, and an empty log.
    void prepare(const std::wstring& text, unsigned caret)
    {
        type(text);
        box->onKeyDown(keyHome);
        // Counts from Home, so the caret lands at the given index wherever typing left it.
        for (unsigned i = 0; i < caret; ++i)
            box->onKeyDown(keyRight);
        log.clear();
    }
};
} // namespace

TEST_F(EditBoxTest, KeysMoveTheCaretAndEditAtTheEdges)
{
    struct Case
    {
        const char* what;
        bool isChar;
        int code;
        unsigned caret;
        bool handled;
        std::wstring text;
        unsigned caretAfter;
        bool notice;
    };
    // Each row starts from "abc" with the caret at caret. Delete at the end leaves the text
    // unchanged but still sends changed, while backspace at 0 sends nothing. Disallowed and
    // out-of-range characters are handled yet change nothing, and only Up and Down go unhandled.
    const Case cases[] = {
        {"end", false, keyEnd, 1, true, L"abc", 3, false},
        {"home", false, keyHome, 2, true, L"abc", 0, false},
        {"left at 0", false, keyLeft, 0, true, L"abc", 0, false},
        {"left", false, keyLeft, 2, true, L"abc", 1, false},
        {"right at the end", false, keyRight, 3, true, L"abc", 3, false},
        {"right", false, keyRight, 1, true, L"abc", 2, false},
        {"delete at the end", false, keyDelete, 3, true, L"abc", 3, true},
        {"delete", false, keyDelete, 1, true, L"ac", 1, true},
        {"up", false, keyUp, 1, false, L"abc", 1, false},
        {"down", false, keyDown, 1, false, L"abc", 1, false},
        {"backspace at 0", true, backspace, 0, true, L"abc", 0, false},
        {"backspace", true, backspace, 2, true, L"ac", 1, true},
        {"insert", true, 'x', 1, true, L"axbc", 2, true},
        {"disallowed", true, 'X', 1, true, L"abc", 1, false},
        {"beyond 16 bits", true, 0x1F600, 1, true, L"abc", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        newBox();
        prepare(L"abc", c.caret);
        place();
        EXPECT_EQ(c.handled, c.isChar ? box->onChar(c.code) : box->onKeyDown(c.code));
        EXPECT_EQ(c.text, box->getText());
        EXPECT_EQ(c.caretAfter, box->getCaretPosition());
        EXPECT_EQ(c.notice ? EventLog{"name:changed"} : EventLog{}, log);
        // isChanged follows handled rather than the text, so End and Home set it too.
        EXPECT_EQ(c.handled, box->isChanged());
    }
}

TEST_F(EditBoxTest, AFixedWidthDropsTheTailButAnAutomaticWidthNeverDoes)
{
    // Four letters measure 38 pixels, five 48.
    box->setWidth(42);
    // Typing x at index 3 makes "abcxd", which is 48 pixels and over the 42 limit. The tail d is
    // dropped and the caret moves to 4.
    prepare(L"abcd", 3);
    type(L"x");
    EXPECT_EQ(L"abcx", box->getText());
    EXPECT_EQ(4u, box->getCaretPosition());
    type(L"y");
    EXPECT_EQ(L"abcx", box->getText()) << "typed at the end of a full box, removed again";
    EXPECT_EQ(4u, box->getCaretPosition());

    // A box without setWidth keeps all twelve letters.
    newBox();
    type(L"abcdefghijkl");
    EXPECT_EQ(L"abcdefghijkl", box->getText());
}

TEST_F(EditBoxTest, TheCaretStandsAfterTheTextBeforeIt)
{
    prepare(L"abc", 2);
    place();
    EXPECT_EQ(L"abc", box->getTextNode().getText());
    EXPECT_EQ(L"|", box->getCaret().getText());
    // 18 pixels is where the caret stands after "ab", the two letters before index 2.
    EXPECT_FLOAT_EQ(18.0f, box->getCaret().getPosition().x);
    box->onKeyDown(keyHome);
    place();
    EXPECT_FLOAT_EQ(0.0f, box->getCaret().getPosition().x);
}

TEST_F(EditBoxTest, TheCaretBlinksOnlyWithTheFocusAndLosingItHidesTheCaret)
{
    box->setPosition(100, 100);
    box->setWidth(50);
    place();
    // Without focus the caret stays hidden.
    EXPECT_FALSE(box->getCaret().isEnabled());
    // (110, 95) lies in the hit rectangle, which spans y 85 to 105 for a box at y 100, so the
    // event gives the box focus.
    EXPECT_TRUE(root->handleMouseEvent(0, 110, 95));
    EXPECT_EQ(box, root->getFocus());
    struct Blink
    {
        double time;
        bool shown;
    };
    // Late in a long session the half-second phase still holds.
    const Blink blinks[] = {{0.1, true}, {0.3, false}, {0.5, true}, {10000000.3, false}, {10000000.1, true}};
    for (const Blink& b : blinks)
    {
        timer.now = b.time;
        place();
        EXPECT_EQ(b.shown, box->getCaret().isEnabled()) << b.time;
    }
    type(L"ab");
    timer.now = 0.1;
    // Losing the focus hides the caret even at 0.1, a shown phase, and leaves the typed text as it
    // was.
    root->setFocus(nullptr);
    place();
    EXPECT_FALSE(box->getCaret().isEnabled());
    EXPECT_EQ(L"ab", box->getTextNode().getText());
}

TEST_F(EditBoxTest, TheHitRectangleStandsOnTheBaseline)
{
    box->setPosition(100, 200);
    box->setWidth(50);
    struct Point
    {
        int x;
        int y;
        bool hit;
    };
    // Ascent 15 above y = 200, line height 20.
    const Point points[] = {{100, 185, true}, {150, 205, true}, {100, 184, false}, {100, 206, false},
        {99, 190, false}, {151, 190, false}};
    for (const Point& p : points)
        EXPECT_EQ(p.hit, box->hitTest(p.x, p.y)) << p.x << "," << p.y;
    // Without a font nothing hits, not even a point inside the earlier rectangle.
    box->setFont(nullptr);
    EXPECT_FALSE(box->hitTest(120, 195));
}
