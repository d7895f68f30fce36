/*
 * Presents the shared OpenGL context's drawing into one window. beginPresent makes the context
 * current on the window and reports the drawable's size and the picture's rectangle within it.
 * endPresent sets the swap interval, paces when needed, swaps, and returns the context to its
 * hidden window. Whether to pace is decided on the first present that asks for vsync and then kept
 * in paced.
 */
#include "platform/window/WindowPresentTarget.h"

#include "platform/window/SdlGlContext.h"
#include "platform/window/WindowSystem.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstring>

namespace Platform
{
WindowPresentTarget::WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context)
    : WindowPresentTarget(window, std::move(context), std::make_unique<PresentPacer>(), Pacing::WhenDriverDoesNotWait)
{
}

WindowPresentTarget::WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context,
                                         std::unique_ptr<PresentPacer> pacer, Pacing pacing)
    : window(window), context(std::move(context)), pacer(std::move(pacer)), pacing(pacing)
{
}

bool WindowPresentTarget::beginPresent(Gfx::PresentArea& area)
{
    WindowSystem& windows = WindowSystem::instance();
    SDL_Window* sdl = windows.sdlWindow(window);
    // A minimised window, one the window system no longer has, or a context that cannot be made
    // current on it gives no present.
    if (!sdl || windows.isIconic(window) || !context->makeCurrentOn(window))
        return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl, &w, &h);
    if (w <= 0 || h <= 0)
    {
        // The context is already current on this window, so it is put back on its hidden window
        // before giving up.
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

bool WindowPresentTarget::isSoftwareRenderer(const char* renderer)
{
    if (!renderer)
        return false;
    // Software rasterisers accept a swap interval yet do not wait for the display's refresh.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    {
        if (std::strstr(renderer, name))
            return true;
    }
    return false;
}

bool WindowPresentTarget::driverWaits(bool intervalSet) const
{
    // Always forces pacing, and a swap interval that could not be set means the driver will not
    // wait.
    if (pacing == Pacing::Always || !intervalSet)
        return false;
    return !isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void WindowPresentTarget::pace()
{
    SDL_DisplayMode mode{};
    SDL_Window* sdl = WindowSystem::instance().sdlWindow(window);
    pacer->pace(sdl && SDL_GetWindowDisplayMode(sdl, &mode) == 0 ? mode.refresh_rate : 0);
}

void WindowPresentTarget::endPresent(bool waitForVsync)
{
    if (SDL_Window* sdl = WindowSystem::instance().sdlWindow(window))
    {
        const bool intervalSet = SDL_GL_SetSwapInterval(waitForVsync ? 1 : 0) == 0;
        if (waitForVsync)
        {
            if (!paced)
                paced = !driverWaits(intervalSet);
            if (*paced)
            {
                SDL_DisplayMode mode{};
                const int rate = SDL_GetWindowDisplayMode(sdl, &mode) == 0 ? mode.refresh_rate : 0;
                pacer->pace(rate);
            }
        }
        SDL_GL_SwapWindow(sdl);
    }
    // Runs even when the window is gone, so offscreen drawing always resumes on the hidden window.
    context->makeCurrent();
}
}
