/*
 * Tests parseButtonShortcut. A lowercase key name or one of its listed aliases gives a type-0
 * shortcut with a key code, and a single character, multi-byte UTF-8 included, gives a type-1
 * shortcut with that character's code. Anything else gives an empty optional. The file also checks
 * ButtonShortcut's ordering.
 */
#include "engine/gui/ButtonShortcut.h"

#include <gtest/gtest.h>

namespace
{
using Gui::ButtonShortcut;

TEST(ButtonShortcutTest, PiecesNameKeysOrSingleCharacters)
{
    struct Case
    {
        const char* piece;
        bool valid;
        int type, code;
    };
    // semicolon is the one name here that yields type 1 with the character itself. The refused
    // pieces show there is no case folding and no trimming, and that f1 is not a known name.
    const Case cases[] = {
        {"enter", true, 0, 13},
        {"return", true, 0, 13},
        {"escape", true, 0, 27},
        {"esc", true, 0, 27},
        {"spacebar", true, 0, 32},
        {"space", true, 0, 32},
        {"semicolon", true, 1, ';'},
        {"delete", true, 0, 46},
        {"del", true, 0, 46},
        {"insert", true, 0, 45},
        {"ins", true, 0, 45},
        {"home", true, 0, 36},
        {"end", true, 0, 35},
        {"pageup", true, 0, 33},
        {"pgup", true, 0, 33},
        {"pagedown", true, 0, 34},
        {"pgdn", true, 0, 34},
        {"up", true, 0, 38},
        {"down", true, 0, 40},
        {"left", true, 0, 37},
        {"right", true, 0, 39},
        {"backspace", true, 0, 8},
        {"x", true, 1, 'x'},
        {"7", true, 1, '7'},
        {"\xC3\xA9", true, 1, 0xE9},
        {"f1", false, 0, 0},
        {"Enter", false, 0, 0},
        {" enter", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        const boost::optional<ButtonShortcut> shortcut = Gui::parseButtonShortcut(c.piece);
        ASSERT_EQ(c.valid, bool(shortcut)) << c.piece;
        if (shortcut)
        {
            EXPECT_EQ(c.type, shortcut->type) << c.piece;
            EXPECT_EQ(c.code, shortcut->code) << c.piece;
        }
    }
}

TEST(ButtonShortcutTest, OrderedByTypeThenCode)
{
    // Type is compared before code, so type 0 with code 99 still sorts below type 1 with code 1,
    // and equal shortcuts are not less than each other.
    EXPECT_TRUE((ButtonShortcut{0, 99} < ButtonShortcut{1, 1}));
    EXPECT_TRUE((ButtonShortcut{1, 1} < ButtonShortcut{1, 2}));
    EXPECT_FALSE((ButtonShortcut{1, 2} < ButtonShortcut{1, 2}));
}
}
