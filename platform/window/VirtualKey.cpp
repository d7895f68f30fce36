/*
 * Maps SDL scancodes, which name physical key positions, to the US-layout virtual-key codes of
 * VirtualKey.h. Runs of keys that lie in the same order in both numberings are mapped by offset;
 * the other keys go through the switch, and any key in neither gives 0.
 */
#include "platform/window/VirtualKey.h"

#include <SDL_scancode.h>

namespace Platform
{
unsigned virtualKeyFromScancode(int scancode)
{
    // For example, SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it gives 'A' + 2 = 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<unsigned>(scancode - SDL_SCANCODE_A);
    // Only 1..9 are mapped by offset: SDL numbers 0 after 9, while ASCII puts '0' before '1', so 0
    // is in the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<unsigned>(scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Vk::F1 + static_cast<unsigned>(scancode - SDL_SCANCODE_F1);
    // SDL numbers F13..F24 apart from F1..F12, so they count on from F12 + 1: F13 gives 0x7C and
    // F24 gives 0x87, Vk::F24.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return Vk::F12 + 1 + static_cast<unsigned>(scancode - SDL_SCANCODE_F13);
    // Same split as the digit row: SDL puts keypad 0 after keypad 9. For example, keypad 5 gives
    // 0x60 + 1 + 4 = 0x65.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return Vk::Numpad0 + 1 + static_cast<unsigned>(scancode - SDL_SCANCODE_KP_1);

    switch (scancode)
    {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return Vk::Return;
    // Keypad Enter and the main Enter share one code, as the non-US hash key shares backslash's.
    case SDL_SCANCODE_KP_ENTER: return Vk::Return;
    case SDL_SCANCODE_ESCAPE: return Vk::Escape;
    case SDL_SCANCODE_BACKSPACE: return Vk::Back;
    case SDL_SCANCODE_TAB: return Vk::Tab;
    case SDL_SCANCODE_SPACE: return Vk::Space;
    case SDL_SCANCODE_MINUS: return Vk::OemMinus;
    case SDL_SCANCODE_EQUALS: return Vk::OemPlus;
    case SDL_SCANCODE_LEFTBRACKET: return Vk::Oem4;
    case SDL_SCANCODE_RIGHTBRACKET: return Vk::Oem6;
    case SDL_SCANCODE_BACKSLASH: return Vk::Oem5;
    case SDL_SCANCODE_NONUSHASH: return Vk::Oem5;
    case SDL_SCANCODE_SEMICOLON: return Vk::Oem1;
    case SDL_SCANCODE_APOSTROPHE: return Vk::Oem7;
    case SDL_SCANCODE_GRAVE: return Vk::Oem3;
    case SDL_SCANCODE_COMMA: return Vk::OemComma;
    case SDL_SCANCODE_PERIOD: return Vk::OemPeriod;
    case SDL_SCANCODE_SLASH: return Vk::Oem2;
    case SDL_SCANCODE_NONUSBACKSLASH: return Vk::Oem102;
    case SDL_SCANCODE_CAPSLOCK: return Vk::Capital;
    case SDL_SCANCODE_PRINTSCREEN: return Vk::Snapshot;
    case SDL_SCANCODE_SCROLLLOCK: return Vk::Scroll;
    case SDL_SCANCODE_PAUSE: return Vk::Pause;
    case SDL_SCANCODE_INSERT: return Vk::Insert;
    case SDL_SCANCODE_HOME: return Vk::Home;
    case SDL_SCANCODE_PAGEUP: return Vk::Prior;
    case SDL_SCANCODE_DELETE: return Vk::Delete;
    case SDL_SCANCODE_END: return Vk::End;
    case SDL_SCANCODE_PAGEDOWN: return Vk::Next;
    case SDL_SCANCODE_RIGHT: return Vk::Right;
    case SDL_SCANCODE_LEFT: return Vk::Left;
    case SDL_SCANCODE_DOWN: return Vk::Down;
    case SDL_SCANCODE_UP: return Vk::Up;
    case SDL_SCANCODE_NUMLOCKCLEAR: return Vk::NumLock;
    case SDL_SCANCODE_KP_DIVIDE: return Vk::Divide;
    case SDL_SCANCODE_KP_MULTIPLY: return Vk::Multiply;
    case SDL_SCANCODE_KP_MINUS: return Vk::Subtract;
    case SDL_SCANCODE_KP_PLUS: return Vk::Add;
    case SDL_SCANCODE_KP_0: return Vk::Numpad0;
    case SDL_SCANCODE_KP_PERIOD: return Vk::Decimal;
    case SDL_SCANCODE_APPLICATION: return Vk::Apps;
    // Left and right Ctrl, Shift and Alt collapse to one code each; only the two GUI keys stay
    // apart.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Vk::Control;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Vk::Shift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return Vk::Menu;
    case SDL_SCANCODE_LGUI: return Vk::LeftWin;
    case SDL_SCANCODE_RGUI: return Vk::RightWin;
    default: return 0;
    }
}
}
