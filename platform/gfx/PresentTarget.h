#pragma once

namespace Gfx
{

// A window a swap chain shows its frames on. The window layer implements it for its windows; a swap
// chain without a target keeps its frames offscreen, where they can still be read back.
class PresentTarget
{
public:
    virtual ~PresentTarget() = default;

    // Makes the device's context current on the window's default framebuffer and answers the
    // drawable size in pixels; false when the window cannot show a frame now (nothing is drawn then).
    virtual bool beginPresent(unsigned& width, unsigned& height) = 0;

    // Shows what was drawn into the default framebuffer (swapping with or without waiting for the
    // vertical blank) and makes the context current for offscreen drawing again.
    virtual void endPresent(bool waitForVsync) = 0;
};

} // namespace Gfx
