#include "platform/window/MessageBox.h"

#include "platform/window/MessageLines.h"

#include <SDL.h>

#include <iostream>

namespace Platform
{
void showMessageBox(const std::string& captionUtf8, const std::string& textUtf8)
{
    // The box is as wide as its longest line: the toolkit breaks none of them.
    const std::string lines = breakIntoLines(textUtf8, messageBoxColumns);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), lines.c_str(), nullptr) == 0)
        return;
    std::cerr << captionUtf8 << ": " << textUtf8 << std::endl;
}
}
