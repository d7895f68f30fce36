/*
 * Checks virtualKeyFromScancode against a table of physical keys and the US-layout codes expected
 * for them. Letters and digits map to their ASCII codes, and the left and right Shift, Control and
 * Alt keys collapse to one code each. Keypad Enter gives the same code as Return, and the keypad
 * digits run from 0x60 to 0x69. An unknown key, and a key with no mapping such as Mute, gives 0.
 */
#include "platform/window/VirtualKey.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

using namespace Platform;

TEST(VirtualKey, MapsPhysicalKeysToUsLayoutCodes)
{
    const struct
    {
        SDL_Scancode scancode;
        unsigned key;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},       {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F4, 115},         {SDL_SCANCODE_F10, 121},
        {SDL_SCANCODE_F12, 123},        {SDL_SCANCODE_F13, 124},        {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, 16},      {SDL_SCANCODE_LCTRL, 17},       {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_LALT, 18},        {SDL_SCANCODE_RALT, 18},        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_INSERT, 45},      {SDL_SCANCODE_HOME, 36},        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEUP, 33},      {SDL_SCANCODE_PAGEDOWN, 34},    {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_SEMICOLON, 186},  {SDL_SCANCODE_EQUALS, 187},     {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_MINUS, 189},      {SDL_SCANCODE_PERIOD, 190},     {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_LEFTBRACKET, 219},{SDL_SCANCODE_BACKSLASH, 220},  {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_KP_0, 0x60},      {SDL_SCANCODE_KP_9, 0x69},
        {SDL_SCANCODE_UNKNOWN, 0},      {SDL_SCANCODE_MUTE, 0},
    };
    // Each mismatch is reported with SDL's name for the scancode, so a failing row is easy to
    // find.
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}
