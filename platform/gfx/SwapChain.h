#pragma once

#include "platform/gfx/DeviceChild.h"

#include <memory>

namespace Gfx
{

class Surface;
class PresentTarget;

// A back buffer (an offscreen colour buffer, so every frame can be read back) and the window it is
// presented to. Made by Device::createAdditionalSwapChain; the device has one of its own.
class SwapChain : public DeviceChild
{
public:
    SwapChain(std::shared_ptr<DeviceCore> core, const PresentParameters& parameters);
    ~SwapChain() override;

    // Only back buffer 0 exists.
    Result getBackBuffer(unsigned index, std::shared_ptr<Surface>& surface) const;
    Result getPresentParameters(PresentParameters& out) const;
    // Shows the back buffer on `window` (or, when null, on the target given at creation). A chain
    // without any target keeps the frame offscreen. Keeps at most one frame in flight.
    Result present(PresentTarget* window = nullptr);
    // Ends the frame without showing it anywhere, whatever target the chain was made with: the frame
    // stays in the back buffer to be read back (tests and measuring tools draw this way).
    Result presentOffscreen();

    // Layer-internal.
    bool valid() const;
    const std::shared_ptr<Surface>& backBuffer() const { return buffer; }

private:
    Result presentTo(PresentTarget* window);

    PresentParameters parameters;
    std::shared_ptr<Surface> buffer;
    unsigned readFramebuffer = 0;
};

} // namespace Gfx
