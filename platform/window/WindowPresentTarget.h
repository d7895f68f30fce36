#pragma once

#include "platform/gfx/PresentTarget.h"
#include "platform/window/PresentPacer.h"
#include "platform/window/WindowTypes.h"

#include <memory>
#include <optional>

namespace Platform
{
class SdlGlContext;

// Shows a swap chain's frames in a window of the window layer: the device's context is made current on
// the window for the copy and the swap, then goes back to its hidden window.
// A present that waits for the vertical blank is paced on the monotonic clock to the display's refresh
// rate when the driver does not wait itself (see PresentPacer); presents that do not wait are never
// paced.
class WindowPresentTarget : public Gfx::PresentTarget
{
public:
    // When the driver's own wait for the vertical blank is trusted.
    enum class Pacing
    {
        // Paced only when the driver does not honour the swap interval: the interval cannot be set, or
        // the renderer is a software rasteriser (which never waits for a display).
        WhenDriverDoesNotWait,
        // Every waiting present is paced.
        Always,
    };

    WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context);
    WindowPresentTarget(WindowHandle window, std::shared_ptr<SdlGlContext> context, std::unique_ptr<PresentPacer> pacer,
                        Pacing pacing);

    bool beginPresent(Gfx::PresentArea& area) override;
    void endPresent(bool waitForVsync) override;
    // For a frame that shows nothing new: waits as a paced present would, so that the frames keep the
    // display's rate without a present.
    void pace();

    // Whether presents that wait for the vertical blank are paced here; known after the first such
    // present.
    std::optional<bool> pacesPresents() const { return paced; }

    // Whether a GL_RENDERER string names a software rasteriser.
    static bool isSoftwareRenderer(const char* renderer);

private:
    bool driverWaits(bool intervalSet) const;

    WindowHandle window;
    std::shared_ptr<SdlGlContext> context;
    std::unique_ptr<PresentPacer> pacer;
    Pacing pacing;
    std::optional<bool> paced;
};
}
