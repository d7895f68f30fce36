#pragma once

#include "platform/window/WindowTypes.h"

#include <cstdint>

namespace Platform
{
// The notices a window procedure receives. They carry the meaning (and the wParam/lParam packing) of
// the classic desktop window messages that the render windows are written against.
enum class MessageType
{
    Destroy,
    Size,          // wParam: SizeRestored or SizeMinimized; lParam: client width (low), height (high)
    SetFocus,
    KillFocus,
    Close,
    KeyDown,       // wParam: virtual-key code; lParam: key flags below
    KeyUp,
    Char,          // wParam: one UTF-16 code unit
    SysKeyDown,    // keys pressed together with Alt, and F10
    SysKeyUp,
    SysChar,
    MouseMove,     // lParam: client x (low word), y (high word)
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    MiddleButtonDown,
    MiddleButtonUp,
    EnterSizeMove,
    ExitSizeMove,
    Paint          // the window system lost what the window showed (exposed): it is to be shown again
};

constexpr std::uintptr_t SizeRestored = 0;
constexpr std::uintptr_t SizeMinimized = 1;

// Bits of the lParam of key messages.
namespace KeyFlags
{
constexpr std::intptr_t RepeatCountOne = 0x1;
constexpr std::intptr_t AltDown = 0x20000000;
constexpr std::intptr_t WasDown = 0x40000000;
constexpr std::intptr_t Released = static_cast<std::intptr_t>(0x80000000u);
}

// Modifier keys held when a key message was made; TranslateMessage-style character synthesis needs them.
namespace KeyModifiers
{
constexpr unsigned Shift = 0x1;
constexpr unsigned Control = 0x2;
constexpr unsigned Alt = 0x4;
}

struct WindowMessage
{
    WindowHandle window = 0;
    MessageType type = MessageType::Destroy;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    unsigned modifiers = 0;
    // Input a program put into the queue itself rather than the display sending it (a test's hand on
    // the pointer); a window that takes no input from the display still takes this.
    bool injected = false;
    // When the input happened, in seconds on the clock the game's frames are timed on (the steady clock;
    // a test's own clock for its hand's input). 0: no moment of its own, it is handled at the frame's.
    double time = 0.0;
};

// Two 16-bit words in one lParam, as mouse and size messages carry them.
inline std::intptr_t makeLParam(unsigned low, unsigned high)
{
    return static_cast<std::intptr_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
inline unsigned lowWord(std::intptr_t value) { return static_cast<unsigned>(value) & 0xFFFFu; }
inline unsigned highWord(std::intptr_t value) { return (static_cast<unsigned>(value) >> 16) & 0xFFFFu; }
}
