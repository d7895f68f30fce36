#pragma once

#include "platform/gfx/PresentTarget.h"

#include <functional>
#include <memory>

struct SDL_Window;

namespace Gfx
{

class SdlGlContext;

// Presents onto an SDL window through the device's context. The picture fills the drawable unless
// a placement says where it goes (for instance letterboxed in an emulated full screen).
class SdlWindowTarget : public PresentTarget
{
public:
    // Given the drawable's width and height, answers the picture's rectangle in it.
    using Placement = std::function<void(unsigned drawableWidth, unsigned drawableHeight, PresentArea& area)>;

    SdlWindowTarget(std::shared_ptr<SdlGlContext> context, SDL_Window* window, Placement placement = nullptr);

    bool beginPresent(PresentArea& area) override;
    void endPresent(bool waitForVsync) override;

private:
    std::shared_ptr<SdlGlContext> context;
    SDL_Window* window;
    Placement placement;
};

} // namespace Gfx
