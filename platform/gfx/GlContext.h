#pragma once

namespace Gfx
{

// An OpenGL 2.1-or-later compatibility context the device draws with. The device only ever draws into
// framebuffer objects, so the context needs no drawable of its own: a surfaceless context serves tests,
// a context on a hidden window serves the game. Main thread only.
class GlContext
{
public:
    virtual ~GlContext() = default;

    // Makes the context current on this thread for offscreen drawing; false when it cannot be.
    virtual bool makeCurrent() = 0;
};

} // namespace Gfx
