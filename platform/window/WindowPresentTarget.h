#pragma once

#include "platform/gfx/PresentTarget.h"
#include "platform/window/WindowTypes.h"

#include <memory>

namespace Platform
{
class SdlGlContext;

// Shows a swap chain's frames in a window of the window layer: the device's context is made current on
// the window for the copy and the swap, then goes back to its hidden window.
class WindowPresentTarget : public Gfx::PresentTarget
{
public:
    WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context);

    bool beginPresent(Gfx::PresentArea& area) override;
    void endPresent(bool waitForVsync) override;

private:
    WindowHandle window;
    std::shared_ptr<SdlGlContext> context;
};
}
