/*
 * Shows a frame on an SDL window through the device's shared context. beginPresent checks that the
 * window can show anything, makes the context current on it and answers the picture's area.
 * endPresent swaps the window and puts the context back on its own window. The two calls come in
 * that order, with the drawing between them.
 */
#include "platform/gfx/SdlWindowTarget.h"

#include "platform/gfx/SdlGlContext.h"

#include <SDL.h>

namespace Gfx
{

SdlWindowTarget::SdlWindowTarget(std::shared_ptr<SdlGlContext> context, SDL_Window* window, Placement placement)
    : context(std::move(context)), window(window), placement(std::move(placement))
{
}

bool SdlWindowTarget::beginPresent(PresentArea& area)
{
    // A missing, minimised or hidden window answers false, and nothing is drawn to it.
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
        return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // The context moves to this window only once the drawable is known to have a positive size.
    if (width <= 0 || height <= 0 || !context->makeCurrentOn(window))
        return false;
    area.drawableWidth = static_cast<unsigned>(width);
    area.drawableHeight = static_cast<unsigned>(height);
    // By default the picture fills the whole drawable; a placement may then move it or shrink it.
    area.x = area.y = 0;
    area.width = area.drawableWidth;
    area.height = area.drawableHeight;
    if (placement)
        placement(area.drawableWidth, area.drawableHeight, area);
    return true;
}

void SdlWindowTarget::endPresent(bool waitForVsync)
{
    // This sets the interval of the context that beginPresent made current on this window.
    SDL_GL_SetSwapInterval(waitForVsync ? 1 : 0);
    SDL_GL_SwapWindow(window);
    // The context goes back to its own window so that offscreen drawing carries on there.
    context->makeCurrent();
}

} // namespace Gfx
