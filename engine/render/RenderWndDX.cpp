/*
 * A render window bound to the device: the render system hands it a swap chain, and it keeps the
 * chain's back buffer and a depth surface of its client size. begin binds both and opens a scene,
 * end closes it and presents; a resize drops the chain and asks for a new one when the size is
 * non-empty.
 */
#include "engine/render/RenderWndDX.h"

#include "engine/render/RenderSystemDX.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapChain.h"
#include "platform/window/WindowPresentTarget.h"

RenderWndDX::RenderWndDX(RenderSystemDX& system, const std::wstring& title, int x, int y, unsigned width,
                         unsigned height)
    : RenderWndWin32(title, x, y, width, height),
      system(system),
      presentTarget(std::make_unique<Platform::WindowPresentTarget>(getHandle(), system.getContext()))
{
    // Inside this constructor the call reaches RenderWndDX::onResize, so a non-empty size gets its
    // first swap chain here.
    onResize(width, height);
}

RenderWndDX::~RenderWndDX()
{
    releaseSwapChain();
}

Gfx::PresentTarget* RenderWndDX::getPresentTarget() const
{
    return presentTarget.get();
}

bool RenderWndDX::begin()
{
    if (!swapChain || system.isDeviceLost())
        return false;
    Gfx::Device& device = system.getDevice();
    device.setRenderTarget(0, backBuffer);
    device.setDepthStencilSurface(depthSurface);
    device.beginScene();
    return true;
}

void RenderWndDX::end()
{
    if (swapChain && !system.isDeviceLost())
    {
        system.getDevice().endScene();
        if (offscreen)
            swapChain->presentOffscreen();
        else
            swapChain->present(presentTarget.get());
    }
    pumpMessages();
}

void RenderWndDX::skipFrame()
{
    if (swapChain && !system.isDeviceLost() && !offscreen)
        presentTarget->pace();
    pumpMessages();
}

void RenderWndDX::onResize(unsigned width, unsigned height)
{
    // Surfaces sized for the old client area are dropped before the new size is stored.
    releaseSwapChain();
    RenderWnd::onResize(width, height);
    if (width != 0 && height != 0)
        system.onWindowResized(*this);
}

void RenderWndDX::setSwapChain(std::shared_ptr<Gfx::SwapChain> chain)
{
    releaseSwapChain();
    if (!chain)
        return;
    swapChain = std::move(chain);
    // A new back buffer holds no picture yet.
    requestRedraw();
    swapChain->getBackBuffer(0, backBuffer);
    const Gfx::Result result = system.getDevice().createDepthStencilSurface(
        getClientWidth(), getClientHeight(), Gfx::Format::D16, 0, 0, true, depthSurface);
    // A chain without back buffer or depth surface is dropped, so begin returns false for it.
    if (Gfx::failed(result) || !backBuffer)
        releaseSwapChain();
}

void RenderWndDX::releaseSwapChain()
{
    backBuffer.reset();
    depthSurface.reset();
    swapChain.reset();
}
