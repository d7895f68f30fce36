#pragma once

#include "platform/gfx/GlContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Gfx
{

// A compatibility-profile context made on an SDL window that was created for OpenGL (the hidden
// device window). Offscreen drawing happens with the context current on that window; presenting
// makes it current on another window for a moment (SdlWindowTarget).
class SdlGlContext : public GlContext
{
public:
    // A new context on the window, or null with SDL's reason.
    static std::shared_ptr<SdlGlContext> create(SDL_Window* window, std::string& error);

    ~SdlGlContext() override;
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    bool makeCurrent() override;
    // Makes the context current on another OpenGL window of the same display.
    bool makeCurrentOn(SDL_Window* window);

private:
    SdlGlContext(SDL_Window* window, void* context);

    SDL_Window* window;
    void* context;
};

} // namespace Gfx
