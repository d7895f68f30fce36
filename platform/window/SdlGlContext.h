#pragma once

#include "platform/gfx/GlContext.h"
#include "platform/window/WindowTypes.h"

#include <memory>
#include <string>

namespace Platform
{
// The device's OpenGL compatibility context, made on a hidden window of the window layer, which it
// owns from then on: the context needs a window to be current on, and objects made with it keep it
// alive past its maker. Current on the hidden window for offscreen drawing; presenting makes it
// current on a visible window for a moment.
class SdlGlContext : public Gfx::GlContext
{
public:
    // Takes over `hiddenWindow`; null, with the reason in `error`, when no context can be made on it
    // (the window is destroyed then).
    static std::shared_ptr<SdlGlContext> create(WindowHandle hiddenWindow, std::string& error);

    ~SdlGlContext() override;
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    bool makeCurrent() override;
    // Current on another window of the layer, to draw into its own framebuffer.
    bool makeCurrentOn(WindowHandle window);

    WindowHandle getWindow() const { return window; }

private:
    SdlGlContext(WindowHandle window, void* context);

    WindowHandle window;
    void* context;
};
}
