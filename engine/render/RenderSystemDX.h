#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderSystemDXCallback.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/window/WindowTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gfx
{
class Device;
class SwapChain;
}
namespace Platform
{
class SdlGlContext;
}
class RenderWndDX;

// The render system over the device layer. The device belongs to a hidden 10 x 10 window; while
// windowed every render window draws into its own additional swap chain, in full screen the device is
// reset for the full-screen window. A lost device is tested once per frame and reset when it can be;
// the device listeners release and re-make their default-pool resources around every reset.
class RenderSystemDX : public RenderSystem
{
public:
    // The one render system, built on the first call; throws RenderDeviceError when there is no device.
    static RenderSystemDX& instance();

    unsigned getDisplayModeCount() const override;
    DisplaySize getDisplayMode(int index) const override;
    RenderWnd* getFullscreenWindow() const override;
    void setRenderTargetCubeFace(TextureFrameCubic& frame, int face) override;
    void clear(unsigned flags, std::uint32_t colour, float depth) override;
    void setWorldTransform(const Math::Matrix44& matrix) override;
    void setProjectionTransform(const Math::Matrix44& matrix) override;
    Math::Vector2 getTexelOffset() const override;
    StaticMesh* createStaticMesh(unsigned primitiveType) override;
    DynamicMesh* createDynamicMesh(unsigned primitiveType) override;
    TextureFramePlain* createTextureFramePlain(const std::string& name) override;
    TextureFrameCubic* createTextureFrameCubic(const std::string& name) override;
    void checkDevice() override;
    boost::intrusive_ptr<RenderWnd> createWindow(const std::wstring& title, int x, int y, unsigned width,
                                                 unsigned height) override;
    void setRenderTarget(TextureFramePlain& frame) override;
    void setFullscreen(RenderWnd& window, unsigned displayMode) override;
    void setWindowed() override;

    // Resets the device for the current display state and gives the windows their swap chains again.
    bool resetDevice();
    // The window's client area changed to a non-empty size (it has already let go of its swap chain).
    void onWindowResized(RenderWndDX& window);
    // Tells the listeners the device is lost, resets it, applies the default states and tells them it
    // was reset. False when the reset failed; the listeners then stay released.
    bool reset(const Gfx::PresentParameters& parameters);

    Gfx::Device& getDevice() const { return *device; }
    const std::shared_ptr<Platform::SdlGlContext>& getContext() const { return context; }
    bool isDeviceLost() const { return deviceLost; }
    CallbackSystem<RenderSystemDXCallback>& getDeviceListeners() { return deviceListeners; }
    Platform::WindowHandle getDeviceWindow() const { return deviceWindow; }

    // How a lost frame waits (300 ms); tests replace it.
    void setSleep(std::function<void(unsigned milliseconds)> sleep);

    // Sorted by width, then height, then the highest refresh rate first; of equal sizes only the first stays.
    static std::vector<Platform::DisplayMode> sortAndThinModes(std::vector<Platform::DisplayMode> modes);

private:
    RenderSystemDX();
    ~RenderSystemDX() override;

    void applyDefaultStates();
    Gfx::PresentParameters fullscreenParameters(RenderWndDX& window) const;
    Gfx::PresentParameters windowParameters(RenderWndDX& window) const;
    void giveAdditionalSwapChain(RenderWndDX& window);
    void giveDeviceSwapChain(RenderWndDX& window);
    // Sets up the texture and material managers and the default material.
    void installResourceManagers();

    Platform::WindowHandle deviceWindow = 0;
    std::shared_ptr<Platform::SdlGlContext> context;
    std::shared_ptr<Gfx::Device> device;
    Gfx::PresentParameters windowedParameters;
    std::vector<Platform::DisplayMode> displayModes;
    RenderWndDX* fullscreenWindow = nullptr;
    CallbackSystem<RenderSystemDXCallback> deviceListeners;
    bool deviceLost = false;
    bool modeSwitch = false;
    std::function<void(unsigned)> sleep;
};
