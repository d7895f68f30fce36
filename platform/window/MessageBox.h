#pragma once

#include <cstddef>
#include <string>

namespace Platform
{
// The longest line of a message box, in characters: the box then stays far narrower than the smallest
// window the game opens, whatever file name the text holds.
const std::size_t messageBoxColumns = 60;

// A plain OK box with no owner window, its text broken into lines of at most messageBoxColumns. Without a
// display the text goes to standard error instead, so a failed start is never silent.
void showMessageBox(const std::string& captionUtf8, const std::string& textUtf8);
}
