#pragma once

#include <string>

// Test helpers that act on the X display like a user would: find a top-level window by its title and
// ask it to close through the window manager's close message.
namespace X11Windows
{
// Waits (polling, up to the given seconds) for a window with this title to be mapped.
bool waitForWindow(const std::string& title, double seconds);

// Sends the close request (WM_DELETE_WINDOW) to the window with this title; false when there is none.
bool requestClose(const std::string& title);
}
