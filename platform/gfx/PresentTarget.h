#pragma once

namespace Gfx
{

// Where a presented frame goes in a window's drawable: the drawable's size and the rectangle the
// picture is scaled into (top-left origin, in drawable pixels); the rest is filled black.
struct PresentArea
{
    unsigned drawableWidth = 0;
    unsigned drawableHeight = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// A window a swap chain shows its frames on. The window layer implements it for its windows; a swap
// chain without a target keeps its frames offscreen, where they can still be read back.
class PresentTarget
{
public:
    virtual ~PresentTarget() = default;

    // Makes the device's context current on the window's default framebuffer and says where the
    // picture goes; false when the window cannot show a frame now (nothing is drawn then).
    virtual bool beginPresent(PresentArea& area) = 0;

    // Shows what was drawn into the default framebuffer (swapping with or without waiting for the
    // vertical blank) and makes the context current for offscreen drawing again.
    virtual void endPresent(bool waitForVsync) = 0;
};

} // namespace Gfx
