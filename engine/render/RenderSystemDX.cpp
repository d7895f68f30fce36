/*
 * The device back end of the render system, made once and on demand by instance(). Construction
 * gathers the sorted display modes, makes a small hidden popup window with a GL context as the
 * device's base, creates the device (hardware vertex processing first, software as fallback),
 * applies default states, publishes itself as renderSystem and makes the texture and material
 * managers. In windowed mode each render window draws through an additional swap chain of its own;
 * in full screen the device is reset to the chosen window's parameters and that window uses the
 * device's own chain. Each reset tells the device listeners of the loss before it and, when it
 * succeeds, of the reset after it, which is how platform meshes rebuild their buffers.
 */
#include "engine/render/RenderSystemDX.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/PlatformMeshDX.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderWndDX.h"
#include "engine/render/StaticMesh.h"
#include "engine/render/TextureFrameCubicDX.h"
#include "engine/render/TextureFramePlainDX.h"
#include "engine/render/TextureMan.h"
#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/SwapChain.h"
#include "platform/window/SdlGlContext.h"
#include "platform/window/WindowError.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

using Platform::WindowSystem;

namespace
{
const char* const deviceWindowClass = "DX_DUMMY";
constexpr unsigned deviceWindowSize = 10;
// How long each check sleeps while the device stays lost, so a lost device does not spin the frame
// loop.
constexpr unsigned lostDeviceSleepMs = 300;

// Settings shared by the windowed and full-screen parameters: one back buffer, discarded on
// present, no automatic depth-stencil buffer.
Gfx::PresentParameters baseParameters()
{
    Gfx::PresentParameters parameters;
    parameters.backBufferCount = 1;
    parameters.multiSampleType = 0;
    parameters.swapEffect = Gfx::SwapEffect::Discard;
    parameters.enableAutoDepthStencil = false;
    parameters.flags = 0;
    return parameters;
}
}

RenderSystemDX& RenderSystemDX::instance()
{
    // Built on first call; if the constructor throws, the next call tries again, as function-local
    // statics do.
    static RenderSystemDX system;
    return system;
}

RenderSystemDX::RenderSystemDX()
    : sleep([](unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); })
{
    WindowSystem* windows = nullptr;
    try
    {
        windows = &WindowSystem::instance();
    }
    catch (const Platform::WindowError& error)
    {
        // A window-system failure is reported as a device error with result 0.
        throw RenderDeviceError(error.what(), 0);
    }

    displayModes = sortAndThinModes(windows->displayModes());

    // The class is registered only if the window system does not know it yet.
    if (!windows->isClassRegistered(deviceWindowClass))
        windows->registerClass(Platform::WindowClass{deviceWindowClass, nullptr, Platform::ClassCursor::Arrow});
    deviceWindow = windows->createWindow(deviceWindowClass, "", Platform::WindowStyle::Popup, 0, 0, deviceWindowSize,
                                         deviceWindowSize);
    if (deviceWindow == 0)
        throw RenderDeviceError("the device window could not be created", 0);
    std::string error;
    context = Platform::SdlGlContext::create(deviceWindow, error);
    if (!context)
        throw RenderDeviceError(error, 0);

    const Platform::Rect client = windows->clientRect(deviceWindow);
    // Windowed parameters come from the hidden window's client area and serve every reset back to
    // windowed mode.
    windowedParameters = baseParameters();
    windowedParameters.backBufferWidth = static_cast<unsigned>(client.width());
    windowedParameters.backBufferHeight = static_cast<unsigned>(client.height());
    windowedParameters.backBufferFormat = Gfx::Format::Unknown;
    windowedParameters.deviceWindow = nullptr;   // the hidden window never shows a frame
    windowedParameters.windowed = true;
    windowedParameters.fullScreenRefreshRateInHz = 0;
    windowedParameters.presentationInterval = Gfx::PresentInterval::Immediate;

    Gfx::Result result = Gfx::Device::create(context, Gfx::CreateFlags::HardwareVertexProcessing, windowedParameters,
                                             device);
    // Software vertex processing is tried only after the hardware mode fails; only the second
    // failure's code is reported.
    if (Gfx::failed(result))
        result = Gfx::Device::create(context, Gfx::CreateFlags::SoftwareVertexProcessing, windowedParameters, device);
    if (Gfx::failed(result))
        throw RenderDeviceError("the graphics device could not be created", result);

    applyDefaultStates();
    // The global is set only after the device exists, so a failed construction leaves it
    // unchanged.
    renderSystem = this;
    installResourceManagers();
}

RenderSystemDX::~RenderSystemDX()
{
    fullscreenWindow = nullptr;
    device.reset();
    displayModes.clear();
    // The managers this render system made go with it; their textures keep what they need of the
    // device alive until then.
    delete textureMan;
    textureMan = nullptr;
    delete materialMan;
    materialMan = nullptr;
    // The global is cleared only if it still points to this system.
    if (renderSystem == this)
        renderSystem = nullptr;
}

void RenderSystemDX::installResourceManagers()
{
    textureMan = new TextureMan();
    materialMan = new MaterialMan();
    // A default material file that is missing or has errors leaves the manager's built-in default in place
    // rather than failing the start of the game.
    try
    {
        if (boost::intrusive_ptr<Material> fallback = materialMan->get("engine/materials/default"))
            materialMan->setDefaultResource(fallback);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}

void RenderSystemDX::applyDefaultStates()
{
    // Lighting off and an identity view; reset() applies these again after every successful device
    // reset.
    device->setRenderState(Gfx::RenderState::Lighting, 0);
    const Math::Matrix44 identity = Math::Matrix44::identity();
    device->setTransform(Gfx::TransformType::View, &identity.m[0][0]);
}

std::vector<Platform::DisplayMode> RenderSystemDX::sortAndThinModes(std::vector<Platform::DisplayMode> modes)
{
    // Sorted by width, then height, then refresh rate from high to low, so for each size the
    // fastest rate comes first and unique keeps it: 800x600 at 60 and at 75 Hz leave one 800x600
    // entry, the 75 Hz one.
    std::sort(modes.begin(), modes.end(), [](const Platform::DisplayMode& a, const Platform::DisplayMode& b) {
        if (a.width != b.width)
            return a.width < b.width;
        if (a.height != b.height)
            return a.height < b.height;
        return a.refreshRate > b.refreshRate;
    });
    modes.erase(std::unique(modes.begin(), modes.end(),
                            [](const Platform::DisplayMode& a, const Platform::DisplayMode& b) {
                                return a.width == b.width && a.height == b.height;
                            }),
                modes.end());
    return modes;
}

unsigned RenderSystemDX::getDisplayModeCount() const
{
    return static_cast<unsigned>(displayModes.size());
}

RenderSystem::DisplaySize RenderSystemDX::getDisplayMode(int index) const
{
    // Negative or too large indices give {0, 0}.
    if (index < 0 || static_cast<std::size_t>(index) >= displayModes.size())
        return DisplaySize{};
    const Platform::DisplayMode& mode = displayModes[static_cast<std::size_t>(index)];
    return DisplaySize{mode.width, mode.height};
}

RenderWnd* RenderSystemDX::getFullscreenWindow() const
{
    return fullscreenWindow;
}

void RenderSystemDX::clear(unsigned flags, std::uint32_t colour, float depth)
{
    device->clear(flags & (Gfx::Clear::Target | Gfx::Clear::ZBuffer), colour, depth, 0);
}

void RenderSystemDX::setWorldTransform(const Math::Matrix44& matrix)
{
    device->setTransform(Gfx::TransformType::World, &matrix.m[0][0]);
}

void RenderSystemDX::setProjectionTransform(const Math::Matrix44& matrix)
{
    device->setTransform(Gfx::TransformType::Projection, &matrix.m[0][0]);
}

Math::Vector2 RenderSystemDX::getTexelOffset() const
{
    return Math::Vector2(0.5f, 0.5f);
}

StaticMesh* RenderSystemDX::createStaticMesh(unsigned primitiveType)
{
    // Each mesh gets a fresh PlatformMeshDX of its own through the unique_ptr.
    return new StaticMesh(primitiveType, std::make_unique<PlatformMeshDX>());
}

DynamicMesh* RenderSystemDX::createDynamicMesh(unsigned primitiveType)
{
    return new DynamicMesh(primitiveType, std::make_unique<PlatformMeshDX>());
}

TextureFramePlain* RenderSystemDX::createTextureFramePlain(const std::string& name)
{
    return new TextureFramePlainDX(name, device);
}

TextureFrameCubic* RenderSystemDX::createTextureFrameCubic(const std::string& name)
{
    return new TextureFrameCubicDX(name, device);
}

void RenderSystemDX::setRenderTarget(TextureFramePlain& frame)
{
    auto* dx = dynamic_cast<TextureFramePlainDX*>(&frame);
    // A frame of another back end or without a texture is ignored, and so is any failure below;
    // the previous target then stays in place.
    if (!dx || !dx->getTexture())
        return;
    std::shared_ptr<Gfx::Surface> surface;
    if (Gfx::failed(dx->getTexture()->getSurfaceLevel(0, surface)))
        return;
    if (Gfx::failed(device->setRenderTarget(0, surface)))
        return;
    device->setDepthStencilSurface(dx->getDepthSurface());
}

void RenderSystemDX::setRenderTargetCubeFace(TextureFrameCubic& frame, int face)
{
    auto* dx = dynamic_cast<TextureFrameCubicDX*>(&frame);
    if (!dx || !dx->getTexture())
        return;
    // Faces 1 to 5 are cast straight to the device's face numbering; 0 and any number outside that
    // range, such as 7, give PositiveX.
    const auto cubeFace = face >= 1 && face <= 5 ? static_cast<Gfx::CubeFace::Type>(face) : Gfx::CubeFace::PositiveX;
    std::shared_ptr<Gfx::Surface> surface;
    if (Gfx::failed(dx->getTexture()->getCubeMapSurface(cubeFace, 0, surface)))
        return;
    if (Gfx::succeeded(device->setRenderTarget(0, surface)))
        device->setDepthStencilSurface(dx->getDepthSurface());
}

void RenderSystemDX::setSleep(std::function<void(unsigned milliseconds)> newSleep)
{
    sleep = std::move(newSleep);
}

Gfx::PresentParameters RenderSystemDX::fullscreenParameters(RenderWndDX& window) const
{
    // The window's parameters, except that full screen fixes the format and the refresh rate.
    Gfx::PresentParameters parameters = windowParameters(window);
    parameters.backBufferFormat = Gfx::Format::X8R8G8B8;
    parameters.windowed = false;
    parameters.fullScreenRefreshRateInHz = 60;
    return parameters;
}

Gfx::PresentParameters RenderSystemDX::windowParameters(RenderWndDX& window) const
{
    Gfx::PresentParameters parameters = baseParameters();
    parameters.backBufferWidth = window.getClientWidth();
    parameters.backBufferHeight = window.getClientHeight();
    parameters.backBufferFormat = Gfx::Format::Unknown;
    parameters.deviceWindow = window.getPresentTarget();
    parameters.windowed = true;
    parameters.fullScreenRefreshRateInHz = 0;
    // Window chains use the default presentation interval, while the hidden window's parameters
    // present immediately.
    parameters.presentationInterval = Gfx::PresentInterval::Default;
    return parameters;
}

void RenderSystemDX::giveAdditionalSwapChain(RenderWndDX& window)
{
    std::shared_ptr<Gfx::SwapChain> chain;
    // Each call makes a new chain for the window from its current client size.
    device->createAdditionalSwapChain(windowParameters(window), chain);
    window.setSwapChain(std::move(chain));
}

void RenderSystemDX::giveDeviceSwapChain(RenderWndDX& window)
{
    std::shared_ptr<Gfx::SwapChain> chain;
    // The device's own chain 0 takes the place of the window's additional chain.
    device->getSwapChain(0, chain);
    window.setSwapChain(std::move(chain));
}

bool RenderSystemDX::reset(const Gfx::PresentParameters& parameters)
{
    // Listeners release their device buffers before the reset; if it fails they are not told of a
    // reset, so those buffers stay released and false is returned.
    deviceListeners.call(&RenderSystemDXCallback::onDeviceLost);
    if (Gfx::failed(device->reset(parameters)))
        return false;
    // Default states and then the listeners' re-uploads come only after a successful reset.
    applyDefaultStates();
    deviceListeners.call(&RenderSystemDXCallback::onDeviceReset);
    return true;
}

bool RenderSystemDX::resetDevice()
{
    WindowSystem& windows = WindowSystem::instance();
    if (RenderWndDX* window = fullscreenWindow)
    {
        // The window's chain is released before the reset and the device's own chain given back
        // after it.
        window->releaseSwapChain();
        if (!reset(fullscreenParameters(*window)))
            return false;
        giveDeviceSwapChain(*window);
        // The window is made active again only if its handle is still a window.
        if (windows.isWindow(window->getHandle()))
            windows.setActiveWindow(window->getHandle());
        return true;
    }

    // Copying the list holds a reference to every window through the reset; every additional chain
    // is released before it and rebuilt after it.
    const auto listed = getWindows();
    for (const auto& window : listed)
        if (auto* dx = dynamic_cast<RenderWndDX*>(window.get()))
            dx->releaseSwapChain();
    if (!reset(windowedParameters))
        return false;
    for (const auto& window : listed)
        if (auto* dx = dynamic_cast<RenderWndDX*>(window.get()))
            giveAdditionalSwapChain(*dx);
    return true;
}

void RenderSystemDX::checkDevice()
{
    const Gfx::Result result = device->testCooperativeLevel();
    // While lost, each check sleeps and, in full screen with the full-screen window not minimized,
    // brings the hidden device window to the foreground unless it already is.
    if (result == Gfx::resultDeviceLost)
    {
        deviceLost = true;
        sleep(lostDeviceSleepMs);
        WindowSystem& windows = WindowSystem::instance();
        if (fullscreenWindow && windows.foregroundWindow() != deviceWindow &&
            !windows.isIconic(fullscreenWindow->getHandle()))
            windows.setForegroundWindow(deviceWindow);
    }
    else if (result == Gfx::resultDeviceNotReset)
        deviceLost = !resetDevice();
}

boost::intrusive_ptr<RenderWnd> RenderSystemDX::createWindow(const std::wstring& title, int x, int y, unsigned width,
                                                             unsigned height)
{
    return boost::intrusive_ptr<RenderWnd>(new RenderWndDX(*this, title, x, y, width, height));
}

void RenderSystemDX::setFullscreen(RenderWnd& target, unsigned displayMode)
{
    auto* window = dynamic_cast<RenderWndDX*>(&target);
    // Windows of another back end and the window already in full screen are ignored.
    if (!window || window == fullscreenWindow)
        return;
    WindowSystem& windows = WindowSystem::instance();
    // renderFrame clears the pending request before applying it, so the request posted here is
    // kept for the next frame.
    if (windows.isIconic(window->getHandle()))
    {
        // Tried again at the end of every frame until the window is restored.
        requestDisplayMode(DisplayModeRequest{window, displayMode});
        return;
    }

    // Set so that onWindowResized ignores the resizes this switch causes.
    modeSwitch = true;
    // Every chain is released before the reset and every other window hidden; the chosen window is
    // shown below.
    for (const auto& listed : getWindows())
    {
        if (auto* dx = dynamic_cast<RenderWndDX*>(listed.get()))
        {
            dx->releaseSwapChain();
            if (dx != window)
                windows.showWindow(dx->getHandle(), false);
        }
    }
    fullscreenWindow = window;
    windows.showWindow(window->getHandle(), true);
    // An index outside the mode list gives a 0 x 0 size.
    const DisplaySize mode = getDisplayMode(static_cast<int>(displayMode));
    // The saved placement is what setWindowed restores.
    window->savePlacement();
    windows.setWindowStyle(window->getHandle(), Platform::WindowStyle::Popup | Platform::WindowStyle::Visible);
    windows.setWindowPos(window->getHandle(), Platform::ZOrder::Topmost, 0, 0, static_cast<int>(mode.width),
                         static_cast<int>(mode.height), Platform::WindowPosFlags::FrameChanged);
    reset(fullscreenParameters(*window));
    // The window layer shows a full-screen device window stretched over its display.
    windows.setFullscreenPresentation(window->getHandle(), true);
    giveDeviceSwapChain(*window);
    windows.setActiveWindow(window->getHandle());
    modeSwitch = false;
}

void RenderSystemDX::setWindowed()
{
    // Nothing happens when no window is in full screen.
    RenderWndDX* window = fullscreenWindow;
    if (!window)
        return;
    WindowSystem& windows = WindowSystem::instance();
    modeSwitch = true;
    // Leaving full screen runs the switch in reverse: release the chain, end stretched
    // presentation, reset to the hidden window's parameters, then restore the placement.
    window->releaseSwapChain();
    windows.setFullscreenPresentation(window->getHandle(), false);
    reset(windowedParameters);
    window->restorePlacement();
    // Cleared before every listed window is shown and gets a new chain of its own.
    fullscreenWindow = nullptr;
    for (const auto& listed : getWindows())
    {
        if (auto* dx = dynamic_cast<RenderWndDX*>(listed.get()))
        {
            windows.showWindow(dx->getHandle(), true);
            giveAdditionalSwapChain(*dx);
        }
    }
    modeSwitch = false;
}

void RenderSystemDX::onWindowResized(RenderWndDX& window)
{
    if (modeSwitch)
        return;
    // In full screen a resize resets the device to the resized window's parameters; in windowed
    // mode only that window's chain is made again, with no reset.
    if (fullscreenWindow)
    {
        if (reset(fullscreenParameters(window)))
            giveDeviceSwapChain(window);
    }
    else
        giveAdditionalSwapChain(window);
}
