/*
 * Makes an OpenGL compatibility context on a hidden window through SDL and ties that window's life
 * to the context. create checks the window, asks for the compatibility profile and makes the
 * context; the destructor releases the context before destroying its window. makeCurrent and
 * makeCurrentOn move the one context between the hidden window and any other window the window
 * system still knows.
 */
#include "platform/window/SdlGlContext.h"

#include "platform/window/WindowSystem.h"

#include <SDL.h>

namespace Platform
{
std::shared_ptr<SdlGlContext> SdlGlContext::create(WindowHandle hiddenWindow, std::string& error)
{
    WindowSystem& windows = WindowSystem::instance();
    SDL_Window* sdl = windows.sdlWindow(hiddenWindow);
    if (!sdl)
    {
        error = "no window for the context";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context)
    {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        windows.destroyWindow(hiddenWindow);
        return nullptr;
    }
    return std::shared_ptr<SdlGlContext>(new SdlGlContext(hiddenWindow, context));
}

SdlGlContext::SdlGlContext(WindowHandle window, void* context) : window(window), context(context)
{
}

SdlGlContext::~SdlGlContext()
{
    // The context is detached from the calling thread before it is deleted, and the window it was
    // made on is destroyed only after that.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context);
    WindowSystem::instance().destroyWindow(window);
}

bool SdlGlContext::makeCurrent()
{
    return makeCurrentOn(window);
}

bool SdlGlContext::makeCurrentOn(WindowHandle target)
{
    SDL_Window* sdl = WindowSystem::instance().sdlWindow(target);
    return sdl && SDL_GL_MakeCurrent(sdl, context) == 0;
}
}
