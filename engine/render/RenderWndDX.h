#pragma once

#include "engine/render/RenderWndWin32.h"

#include <memory>

namespace Gfx
{
class PresentTarget;
class Surface;
class SwapChain;
}
namespace Platform
{
class WindowPresentTarget;
}
class RenderSystemDX;

// A render window with its own swap chain, back buffer and 16-bit depth surface. It draws only while it
// has a swap chain and the device is usable; a minimised window has none until it is restored.
class RenderWndDX : public RenderWndWin32
{
public:
    RenderWndDX(RenderSystemDX& system, const std::wstring& title, int x, int y, unsigned width, unsigned height);
    ~RenderWndDX() override;

    bool begin() override;
    void end() override;
    // Paced as a present would be (unless offscreen), then the messages.
    void skipFrame() override;
    void onResize(unsigned width, unsigned height) override;

    // Takes the chain (null: none), fetches its back buffer and makes a depth surface of the client
    // size; when that fails the window stays without a chain.
    void setSwapChain(std::shared_ptr<Gfx::SwapChain> chain);
    void releaseSwapChain();

    bool hasSwapChain() const { return swapChain != nullptr; }
    const std::shared_ptr<Gfx::Surface>& getBackBuffer() const { return backBuffer; }
    Gfx::PresentTarget* getPresentTarget() const;

    // While set, frames end in the back buffer without being shown in the window (and without being
    // paced to the display): for tests and measuring tools, which read the frames back.
    void setOffscreen(bool value) { offscreen = value; }
    bool isOffscreen() const { return offscreen; }

private:
    RenderSystemDX& system;
    std::unique_ptr<Platform::WindowPresentTarget> presentTarget;
    std::shared_ptr<Gfx::SwapChain> swapChain;
    std::shared_ptr<Gfx::Surface> backBuffer;
    std::shared_ptr<Gfx::Surface> depthSurface;
    bool offscreen = false;
};
