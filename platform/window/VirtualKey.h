#pragma once

// Virtual-key codes of a US keyboard layout, the codes that key messages carry. Letters and digits are
// their upper-case ASCII codes ('A'..'Z', '0'..'9').
namespace Platform
{
namespace Vk
{
constexpr unsigned Back = 0x08;
constexpr unsigned Tab = 0x09;
constexpr unsigned Return = 0x0D;
constexpr unsigned Shift = 0x10;
constexpr unsigned Control = 0x11;
constexpr unsigned Menu = 0x12;   // Alt
constexpr unsigned Pause = 0x13;
constexpr unsigned Capital = 0x14;
constexpr unsigned Escape = 0x1B;
constexpr unsigned Space = 0x20;
constexpr unsigned Prior = 0x21;  // Page Up
constexpr unsigned Next = 0x22;   // Page Down
constexpr unsigned End = 0x23;
constexpr unsigned Home = 0x24;
constexpr unsigned Left = 0x25;
constexpr unsigned Up = 0x26;
constexpr unsigned Right = 0x27;
constexpr unsigned Down = 0x28;
constexpr unsigned Snapshot = 0x2C;
constexpr unsigned Insert = 0x2D;
constexpr unsigned Delete = 0x2E;
constexpr unsigned LeftWin = 0x5B;
constexpr unsigned RightWin = 0x5C;
constexpr unsigned Apps = 0x5D;
constexpr unsigned Numpad0 = 0x60;
constexpr unsigned Multiply = 0x6A;
constexpr unsigned Add = 0x6B;
constexpr unsigned Subtract = 0x6D;
constexpr unsigned Decimal = 0x6E;
constexpr unsigned Divide = 0x6F;
constexpr unsigned F1 = 0x70;
constexpr unsigned F4 = 0x73;
constexpr unsigned F10 = 0x79;
constexpr unsigned F12 = 0x7B;
constexpr unsigned F24 = 0x87;
constexpr unsigned NumLock = 0x90;
constexpr unsigned Scroll = 0x91;
constexpr unsigned Oem1 = 0xBA;       // ;:
constexpr unsigned OemPlus = 0xBB;    // =+
constexpr unsigned OemComma = 0xBC;   // ,<
constexpr unsigned OemMinus = 0xBD;   // -_
constexpr unsigned OemPeriod = 0xBE;  // .>
constexpr unsigned Oem2 = 0xBF;       // /?
constexpr unsigned Oem3 = 0xC0;       // `~
constexpr unsigned Oem4 = 0xDB;       // [{
constexpr unsigned Oem5 = 0xDC;       // \|
constexpr unsigned Oem6 = 0xDD;       // ]}
constexpr unsigned Oem7 = 0xDE;       // '"
constexpr unsigned Oem102 = 0xE2;     // the extra key beside left Shift on some keyboards
}

// The virtual-key code of a physical key (an SDL scancode) on a US layout; 0 for keys without one.
unsigned virtualKeyFromScancode(int scancode);
}
