#pragma once

#include <string>

// Test helpers that act on the X display like a user would: find a top-level window and ask it to close
// through the window manager's close message. A window is found by the process that owns it (its
// _NET_WM_PID; 0 for a window that names none) and its title.
namespace X11Windows
{
// Waits (woken by the display's events, up to the given seconds) for a window of the process with this
// title to be mapped.
bool waitForWindow(long pid, const std::string& title, double seconds);

// The size of the process's window with this title; false when there is none.
bool windowSize(long pid, const std::string& title, int& width, int& height);

// Sends the close request (WM_DELETE_WINDOW) to the process's window with this title; false when there
// is none.
bool requestClose(long pid, const std::string& title);
}
