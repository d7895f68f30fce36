#include "platform/window/MessageBox.h"

#include <SDL.h>

#include <iostream>

namespace Platform
{
void showMessageBox(const std::string& captionUtf8, const std::string& textUtf8)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(), nullptr) == 0)
        return;
    std::cerr << captionUtf8 << ": " << textUtf8 << std::endl;
}
}
