#include "platform/window/WindowPresentTarget.h"

#include "platform/window/SdlGlContext.h"
#include "platform/window/WindowSystem.h"

#include <SDL.h>

namespace Platform
{
WindowPresentTarget::WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context)
    : window(window), context(std::move(context))
{
}

bool WindowPresentTarget::beginPresent(Gfx::PresentArea& area)
{
    WindowSystem& windows = WindowSystem::instance();
    SDL_Window* sdl = windows.sdlWindow(window);
    if (!sdl || windows.isIconic(window) || !context->makeCurrentOn(window))
        return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl, &w, &h);
    if (w <= 0 || h <= 0)
    {
        context->makeCurrent();
        return false;
    }
    area.drawableWidth = static_cast<unsigned>(w);
    area.drawableHeight = static_cast<unsigned>(h);
    // In the emulated full screen the picture is letterboxed; elsewhere it fills the drawable.
    const Rect picture = windows.presentationRect(window, w, h);
    area.x = picture.left;
    area.y = picture.top;
    area.width = static_cast<unsigned>(picture.width());
    area.height = static_cast<unsigned>(picture.height());
    return true;
}

void WindowPresentTarget::endPresent(bool waitForVsync)
{
    if (SDL_Window* sdl = WindowSystem::instance().sdlWindow(window))
    {
        SDL_GL_SetSwapInterval(waitForVsync ? 1 : 0);
        SDL_GL_SwapWindow(sdl);
    }
    context->makeCurrent();
}
}
