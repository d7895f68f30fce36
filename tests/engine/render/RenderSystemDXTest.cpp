/*
 * Tests the DirectX render system through real windows. The tests cover clearing a window's frame,
 * losing and resetting the device, minimising and restoring, switching to full screen and back,
 * and drawing into plain and cube texture frames. The fixture takes the system's single instance
 * and records every sleep it asks for. It reads pixels by copying a render target to a
 * system-memory surface. Window events are pushed into the SDL queue and take effect during the
 * next renderFrame, so tests interleave pushes, frames and checks in that order. TearDown returns
 * the system to windowed mode with no windows.
 */
#include "engine/core/QuitRequested.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/render/TextureFrameCubicDX.h"
#include "engine/render/TextureFramePlainDX.h"
#include "platform/gfx/CubeTexture.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"
#include "platform/window/WindowSystem.h"

#include "support/DisplayTest.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Counts render calls, to show in which frames a window was drawn.
class CountingStage : public RenderStage
{
public:
    void render() override { ++count; }
    int count = 0;
};

// Logs each callback as it comes, so the test can check that lost comes before reset.
class RecordingListener : public RenderSystemDXCallback
{
public:
    void onDeviceLost() override { log.push_back("lost"); }
    void onDeviceReset() override { log.push_back("reset"); }
    std::vector<std::string> log;
};

class RenderSystemDXTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The display fixture may already have skipped or failed. In that case system stays null
        // and TearDown does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        try
        {
            // A RenderDeviceError from instance() fails the test on CI and skips it elsewhere.
            system = &RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        // Clears any quit request left by an earlier test.
        quitRequested() = false;
        // Records each requested sleep in ms instead of sleeping, so tests can check when the
        // system waits.
        system->setSleep([this](unsigned ms) { sleeps.push_back(ms); });
    }

    void TearDown() override
    {
        if (!system)
            return;
        // Leaves full screen before removing the windows.
        if (system->isFullscreen())
            system->setWindowed();
        for (const auto& window : system->getWindows())
            system->removeWindow(window.get());
        system->renderFrame();
        quitRequested() = false;
        // The recording callback captures this fixture, which does not outlive the test, so a
        // no-op replaces it.
        system->setSleep([](unsigned) {});
    }

    boost::intrusive_ptr<RenderWndDX> makeWindow(unsigned width = 64, unsigned height = 48)
    {
        auto window = system->createWindow(L"render test", 50, 60, width, height);
        // The DirectX system is expected to create RenderWndDX windows. addWindow puts the window
        // on the system's list, and a window off the list keeps its swap chain through a reset.
        auto dx = boost::intrusive_ptr<RenderWndDX>(dynamic_cast<RenderWndDX*>(window.get()));
        system->addWindow(dx.get());
        return dx;
    }

    void pushWindowEvent(const RenderWndDX& window, SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The window handle serves as the SDL window id. The event is only queued, and the next
        // renderFrame's pump handles it.
        event.window.windowID = window.getHandle();
        event.window.event = id;
        SDL_PushEvent(&event);
    }

    // Pixel (x, y) of the window's last frame as 0xRRGGBB.
    std::uint32_t pixel(const RenderWndDX& window, unsigned x, unsigned y)
    {
        return pixel(window.getBackBuffer(), x, y);
    }

    std::uint32_t pixel(const std::shared_ptr<Gfx::Surface>& target, unsigned x, unsigned y)
    {
        Gfx::Device& device = system->getDevice();
        Gfx::SurfaceDesc desc;
        target->getDesc(desc);
        std::shared_ptr<Gfx::Surface> copy;
        // The target is copied into a system-memory A8R8G8B8 surface, which is then locked for
        // reading.
        EXPECT_TRUE(Gfx::succeeded(device.createOffscreenPlainSurface(desc.width, desc.height,
                                                                      Gfx::Format::A8R8G8B8, Gfx::Pool::SystemMem,
                                                                      copy)));
        EXPECT_TRUE(Gfx::succeeded(device.getRenderTargetData(target, copy)));
        Gfx::LockedRect locked;
        EXPECT_TRUE(Gfx::succeeded(copy->lockRect(locked, Gfx::Lock::ReadOnly)));
        // Rows are pitch bytes apart, which can be more than 4 × width.
        const auto* row = static_cast<const std::uint8_t*>(locked.bits) + y * static_cast<unsigned>(locked.pitch);
        const std::uint8_t* bgra = row + 4 * x;
        // A8R8G8B8 stores each pixel as the bytes B, G, R, A, and alpha is dropped here, so a
        // clear to 0xFF3366CC reads back as 0x3366CC.
        const std::uint32_t result = (bgra[2] << 16) | (bgra[1] << 8) | bgra[0];
        copy->unlockRect();
        return result;
    }

    RenderSystemDX* system = nullptr;
    std::vector<unsigned> sleeps;
};
}

TEST_F(RenderSystemDXTest, TheClearStageFillsTheWindowsFrame)
{
    auto window = makeWindow(64, 48);
    ASSERT_TRUE(window->hasSwapChain());
    EXPECT_EQ(window->getClientWidth(), 64u);
    // Both opposite corners are checked, so the clear colour covers the whole 64×48 frame.
    RenderStage::attach(std::make_shared<RenderStageClear>(7u, 0xFF3366CCu, 1.0f), *window);
    system->renderFrame();
    EXPECT_EQ(pixel(*window, 0, 0), 0x3366CCu);
    EXPECT_EQ(pixel(*window, 63, 47), 0x3366CCu);
    // The global renderSystem points at the same instance.
    EXPECT_EQ(renderSystem, system);
}

TEST_F(RenderSystemDXTest, ALostDeviceNeitherDrawsNorPresentsUntilItIsReset)
{
    auto window = makeWindow();
    auto stage = std::make_shared<CountingStage>();
    RenderStage::attach(stage, *window);
    RecordingListener listener;

    // Frame 1 draws, then finds the device lost and sleeps 300 ms. Frame 2 skips drawing and
    // sleeps again. Frame 3 resets without sleeping, logging lost then reset. Frame 4 draws again.
    system->getDevice().injectDeviceLoss(2);
    system->renderFrame();   // drawn; the test at the end finds the device lost
    EXPECT_EQ(stage->count, 1);
    EXPECT_TRUE(system->isDeviceLost());
    EXPECT_EQ(sleeps, (std::vector<unsigned>{300}));

    system->renderFrame();   // not drawn; still lost
    EXPECT_EQ(stage->count, 1);
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(sleeps.size(), 2u);

    system->renderFrame();   // not drawn; the device can be reset now
    EXPECT_EQ(stage->count, 1);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"lost", "reset"}));
    EXPECT_FALSE(system->isDeviceLost());
    EXPECT_TRUE(window->hasSwapChain());
    EXPECT_EQ(sleeps.size(), 2u);

    system->renderFrame();
    EXPECT_EQ(stage->count, 2);
}

TEST_F(RenderSystemDXTest, AFailedResetKeepsTheDeviceLost)
{
    auto window = makeWindow();
    // A window never added to the list keeps its swap chain through the reset, which therefore fails.
    auto stray = system->createWindow(L"stray", 0, 0, 16, 16);
    system->getDevice().injectDeviceLoss(0);
    system->renderFrame();
    EXPECT_TRUE(system->isDeviceLost());
    // The added window's swap chain is released while the device is lost.
    EXPECT_FALSE(window->hasSwapChain());

    // Dropping the stray window releases its swap chain, so the next frame's reset succeeds and
    // the added window gets a new one.
    stray.reset();
    system->renderFrame();
    EXPECT_FALSE(system->isDeviceLost());
    EXPECT_TRUE(window->hasSwapChain());
}

TEST_F(RenderSystemDXTest, MinimisingReleasesTheSwapChainAndRestoringMakesANewOne)
{
    auto window = makeWindow();
    auto stage = std::make_shared<CountingStage>();
    RenderStage::attach(stage, *window);

    pushWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
    system->renderFrame();   // the message arrives in this frame's pump
    EXPECT_FALSE(window->hasSwapChain());
    EXPECT_EQ(window->getClientWidth(), 0u);
    // Across the minimising frame and the one after it, only one draw is counted; while it has no
    // swap chain the window is not drawn.
    system->renderFrame();
    EXPECT_EQ(stage->count, 1);

    pushWindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
    system->renderFrame();
    EXPECT_TRUE(window->hasSwapChain());
    EXPECT_EQ(window->getClientWidth(), 64u);
    system->renderFrame();
    // The restored window is drawn again, raising the count to 2 across these two frames.
    EXPECT_EQ(stage->count, 2);
}

TEST_F(RenderSystemDXTest, FullScreenWaitsForAMinimisedWindowAndComesBack)
{
    auto window = makeWindow(320, 200);
    auto other = makeWindow(32, 32);
    Platform::WindowSystem& windows = Platform::WindowSystem::instance();
    // The mode index comes from the DisplayTest helper, and the test expects it to be 1024×768.
    const int mode = findDefaultDisplayMode(*system);
    ASSERT_GE(mode, 0);
    const RenderSystem::DisplaySize size = system->getDisplayMode(mode);
    EXPECT_EQ(size.width, 1024u);
    EXPECT_EQ(size.height, 768u);

    pushWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
    system->renderFrame();
    // Full screen requested for a minimised window stays pending frame after frame.
    system->requestDisplayMode(DisplayModeRequest{window.get(), static_cast<unsigned>(mode)});
    for (int frame = 0; frame < 3; ++frame)
    {
        system->renderFrame();
        EXPECT_FALSE(system->isFullscreen());
        ASSERT_NE(system->getPendingRequest(), nullptr);
    }

    pushWindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
    // Once the window is restored, the pending request is carried out. The window takes the
    // 1024-wide mode, and the other window loses its swap chain and is hidden.
    system->renderFrame();
    EXPECT_EQ(system->getFullscreenWindow(), window.get());
    EXPECT_TRUE(window->hasSwapChain());
    EXPECT_FALSE(other->hasSwapChain());
    EXPECT_FALSE(windows.isVisible(other->getHandle()));
    EXPECT_EQ(window->getClientWidth(), 1024u);
    EXPECT_TRUE(windows.isFullscreenPresentation(window->getHandle()));
    EXPECT_TRUE(windows.isTopmost(window->getHandle()));

    // Going back to windowed restores the 320×200 client size, the other window's swap chain and
    // its visibility.
    system->requestWindowed();
    system->renderFrame();
    EXPECT_FALSE(system->isFullscreen());
    EXPECT_EQ(window->getClientWidth(), 320u);
    EXPECT_EQ(window->getClientHeight(), 200u);
    EXPECT_TRUE(window->hasSwapChain());
    EXPECT_TRUE(other->hasSwapChain());
    EXPECT_TRUE(windows.isVisible(other->getHandle()));
    EXPECT_FALSE(windows.isFullscreenPresentation(window->getHandle()));
    EXPECT_FALSE(windows.isTopmost(window->getHandle()));
}

TEST_F(RenderSystemDXTest, TextureFramesCanBeDrawnInto)
{
    boost::intrusive_ptr<TextureFrame> plain(system->createTextureFramePlain("target"));
    auto* plainDX = dynamic_cast<TextureFramePlainDX*>(plain.get());
    ASSERT_NE(plainDX, nullptr);
    // An 8×4 target, so pixel (7, 3) is the last one, and a match there shows the clear covered
    // it.
    plainDX->createRenderTarget(8, 4, static_cast<int>(TextureFrameFormat::X8R8G8B8));
    system->setRenderTarget(*plainDX);
    system->clear(3, 0xFF10E020u, 1.0f);
    std::shared_ptr<Gfx::Surface> level;
    ASSERT_TRUE(Gfx::succeeded(plainDX->getTexture()->getSurfaceLevel(0, level)));
    EXPECT_EQ(pixel(level, 7, 3), 0x10E020u);

    // Faces 1 to 5 are themselves; any other number is face 0.
    boost::intrusive_ptr<TextureFrame> cube(system->createTextureFrameCubic("cube"));
    auto* cubeDX = dynamic_cast<TextureFrameCubicDX*>(cube.get());
    ASSERT_NE(cubeDX, nullptr);
    ASSERT_TRUE(cubeDX->createRenderTarget(4, static_cast<int>(TextureFrameFormat::X8R8G8B8)));
    const struct
    {
        int face;
        Gfx::CubeFace::Type drawn;
    } cases[] = {{3, Gfx::CubeFace::NegativeY}, {5, Gfx::CubeFace::NegativeZ}, {6, Gfx::CubeFace::PositiveX},
                 {-1, Gfx::CubeFace::PositiveX}, {1, Gfx::CubeFace::NegativeX}};
    // Each case clears with a different colour (0x000011, 0x110011, 0x220011, ...), so a face
    // cleared in an earlier case cannot pass with its old colour.
    std::uint32_t colour = 0x000011;
    for (const auto& c : cases)
    {
        // Selects the face by number; the drawn column names the face the test expects that number
        // to reach.
        system->setRenderTargetCubeFace(*cubeDX, c.face);
        system->clear(1, 0xFF000000u | colour, 1.0f);
        std::shared_ptr<Gfx::Surface> face;
        ASSERT_TRUE(Gfx::succeeded(cubeDX->getTexture()->getCubeMapSurface(c.drawn, 0, face)));
        EXPECT_EQ(pixel(face, 1, 1), colour) << c.face;
        colour += 0x110000;
    }
}
