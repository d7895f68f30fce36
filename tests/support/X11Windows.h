#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Test helpers that act on the X display like a user would: find a top-level window, look at it, play a
// hand on it through the display's test extension (the real pointer and keyboard), and ask it to close
// through the window manager's close message. A window is found by the process that owns it (its
// _NET_WM_PID; 0 for a window that names none) and its title; positions are in its client pixels.
namespace X11Windows
{
// Waits (woken by the display's events, up to the given seconds) for a window of the process with this
// title to be mapped.
bool waitForWindow(long pid, const std::string& title, double seconds);

// The size of the process's window with this title; false when there is none.
bool windowSize(long pid, const std::string& title, int& width, int& height);

// The pixels (0xRRGGBB, row by row) of the window's box at (x, y) of that size, as the display shows it;
// empty when there is no such window or the box is not all inside it.
std::vector<std::uint32_t> pixels(long pid, const std::string& title, int x, int y, int width, int height);

// Moves the pointer onto the window's point and clicks the left button there; false when there is no
// such window or the display has no test extension.
bool click(long pid, const std::string& title, int x, int y);
// Presses and releases each key: a key symbol's name each ("w", "BackSpace", "Return"). The keys go
// where the display sends the keyboard's input. False when a name is no key of the keyboard or the
// display has no test extension.
bool pressKeys(const std::vector<std::string>& keys);

// Sends the close request (WM_DELETE_WINDOW) to the process's window with this title; false when there
// is none.
bool requestClose(long pid, const std::string& title);
}
