#include "platform/gfx/SdlGlContext.h"

#include <SDL.h>

namespace Gfx
{

std::shared_ptr<SdlGlContext> SdlGlContext::create(SDL_Window* window, std::string& error)
{
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
    {
        error = "the window was not made for OpenGL";
        return nullptr;
    }
    // One more load than SDL's windows account for: the GL library stays loaded until the process
    // ends, so objects made in it may outlive the last window (as they outlive the device).
    static const bool libraryKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)libraryKept;
    // Asking for 2.1 gives the newest compatibility profile the driver has.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
    {
        error = SDL_GetError();
        return nullptr;
    }
    return std::shared_ptr<SdlGlContext>(new SdlGlContext(window, context));
}

SdlGlContext::SdlGlContext(SDL_Window* window, void* context) : window(window), context(context)
{
}

SdlGlContext::~SdlGlContext()
{
    if (SDL_GL_GetCurrentContext() == context)
        SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
}

bool SdlGlContext::makeCurrent()
{
    return SDL_GL_MakeCurrent(window, context) == 0;
}

bool SdlGlContext::makeCurrentOn(SDL_Window* other)
{
    return SDL_GL_MakeCurrent(other, context) == 0;
}

} // namespace Gfx
