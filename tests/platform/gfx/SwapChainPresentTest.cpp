/*
 * Tests that an additional swap chain presents its frame into a real window through a
 * PresentTarget. A CapturingTarget wraps a WindowPresentTarget and reads the back buffer just
 * before the swap. The tests check that the red top half and blue bottom half land upright, that a
 * placement moves the picture, and that default-interval presents are paced while immediate and
 * offscreen ones are not. The fixture makes two windows: a hidden 10 x 10 one that backs the GL
 * context and the device, and a visible 64 x 48 one that every swap chain presents to.
 */
#include "DrawHelpers.h"
#include "support/DisplayTest.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapChain.h"
#include "platform/window/SdlGlContext.h"
#include "platform/window/PresentPacer.h"
#include "platform/window/WindowPresentTarget.h"
#include "platform/window/WindowSystem.h"

#include <GL/gl.h>

#include <functional>
#include <vector>

using namespace Gfx;

namespace
{

// Window procedure for the GFX_TEST class; it hands every message to the window system's default
// handling.
std::intptr_t defaultProcedure(const Platform::WindowMessage& message)
{
    return Platform::WindowSystem::instance().defWindowProc(message);
}

// Reads what the present drew into the window's back buffer, just before the swap; a placement may
// move the picture within the window.
class CapturingTarget : public PresentTarget
{
public:
    using Placement = std::function<void(PresentArea&)>;

    // With no placement, beginPresent leaves the area exactly as the inner target reported it.
    explicit CapturingTarget(PresentTarget& inner, Placement placement = nullptr) : inner(inner), placement(placement)
    {
    }

    bool beginPresent(PresentArea& area) override
    {
        // The inner target fills the area first, so the placement only adjusts what it reported;
        // shown is recorded even when beginPresent fails.
        const bool ok = inner.beginPresent(area);
        if (ok && placement)
            placement(area);
        shown = area;
        return ok;
    }

    void endPresent(bool waitForVsync) override
    {
        // The buffer spans the whole drawable, not just the placed picture, so letterbox bars are
        // read too; 64 x 48 gives 3072 pixels.
        pixels.assign(std::size_t(shown.drawableWidth) * shown.drawableHeight, 0);
        glReadBuffer(GL_BACK);
        // Rows are packed without padding, so the row stride is exactly drawableWidth pixels, as
        // at() assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL_BGRA with GL_UNSIGNED_BYTE stores the bytes B, G, R, A, which on a little-endian host
        // reads back as 0xAARRGGBB in each word, the same layout as the device's colours.
        glReadPixels(0, 0, GLsizei(shown.drawableWidth), GLsizei(shown.drawableHeight), GL_BGRA, GL_UNSIGNED_BYTE,
                     pixels.data());
        // The read has to come before the inner swap, because after a swap the back buffer's
        // contents are undefined.
        inner.endPresent(waitForVsync);
    }

    // Top-down like every other frame here.
    std::uint32_t at(unsigned x, unsigned y) const { return pixels[(shown.drawableHeight - 1 - y) * shown.drawableWidth + x]; }

    // Held by reference, so the wrapped target must outlive this object; in the tests both are
    // locals in the same scope.
    PresentTarget& inner;
    Placement placement;
    PresentArea shown;
    std::vector<std::uint32_t> pixels;
};

class SwapChainPresentTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // On an early return both handles stay 0, so TearDown destroys no windows.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto& system = Platform::WindowSystem::instance();
        // The window system is a singleton, so the class is registered once and reused by later
        // tests.
        if (!system.isClassRegistered("GFX_TEST"))
            system.registerClass(Platform::WindowClass{"GFX_TEST", &defaultProcedure, Platform::ClassCursor::Arrow});
        hidden = system.createWindow("GFX_TEST", "", Platform::WindowStyle::Popup, 0, 0, 10, 10);
        shown = system.createWindow("GFX_TEST", "present", Platform::WindowStyle::Visible, 0, 0, 64, 48);
        ASSERT_NE(hidden, 0u);
        ASSERT_NE(shown, 0u);
        std::string error;
        context = Platform::SdlGlContext::create(hidden, error);
        hidden = 0; // the context owns it now
        ASSERT_TRUE(context) << error;
        PresentParameters pp;
        // The device's own back buffer is never read here; every checked frame comes from an
        // additional chain.
        pp.backBufferWidth = pp.backBufferHeight = 10;
        pp.windowed = true;
        pp.presentationInterval = PresentInterval::Immediate;
        ASSERT_EQ(Device::create(context, CreateFlags::HardwareVertexProcessing, pp, device), resultOk);
        // Lighting off lets the vertices' diffuse colour through as given instead of being lit.
        device->setRenderState(RenderState::Lighting, 0);
    }

    void TearDown() override
    {
        // The device goes before the context it was made on, and the context before the windows.
        device.reset();
        context.reset();
        auto& system = Platform::WindowSystem::instance();
        if (shown)
            system.destroyWindow(shown);
        if (hidden)
            system.destroyWindow(hidden);
        DisplayTest::TearDown();
    }

    // Draws a frame into a 64 x 48 swap chain of the shown window: red top half, blue bottom half.
    void drawAndPresent(PresentTarget& target, std::uint32_t interval = PresentInterval::Default)
    {
        PresentParameters pp;
        pp.backBufferWidth = 64;
        pp.backBufferHeight = 48;
        pp.windowed = true;
        // deviceWindow routes the chain's present through target, which is how a CapturingTarget
        // sees the frame.
        pp.deviceWindow = &target;
        pp.presentationInterval = interval;
        std::shared_ptr<SwapChain> chain;
        ASSERT_EQ(device->createAdditionalSwapChain(pp, chain), resultOk);
        std::shared_ptr<Surface> backBuffer;
        // The chain's back buffer becomes render target 0, so the clear and the draw land in the
        // chain, not in the device's own buffer.
        chain->getBackBuffer(0, backBuffer);
        device->setRenderTarget(0, backBuffer);
        // 0xFF0000FF is opaque blue in 0xAARRGGBB; it fills the frame before the quad covers the
        // top half.
        device->clear(Clear::Target, 0xFF0000FFu, 1.0f, 0);
        // In screen camera units, quad(0, 0, 64, 24) covers rows 0 to 23, the top half of 48, and
        // depth 1 lies inside the camera's range.
        DrawHelpers::setScreenCamera(*device, 64, 48);
        // SelectArg1 on Diffuse takes the vertex colour and ignores any texture, so the quad is
        // solid red.
        device->setTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
        device->setTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
        ASSERT_EQ(DrawHelpers::drawTriangles(*device, DrawHelpers::quad(0, 0, 64, 24, 1, 0xFFFF0000u),
                                             DrawHelpers::vertexFvf),
                  resultOk);
        // chain is a local, so each call builds and releases its own swap chain.
        ASSERT_EQ(chain->present(), resultOk);
    }

    Platform::WindowHandle hidden = 0;
    Platform::WindowHandle shown = 0;
    std::shared_ptr<Platform::SdlGlContext> context;
    std::shared_ptr<Device> device;
};

TEST_F(SwapChainPresentTest, PresentShowsTheFrameUprightInTheWindow)
{
    Platform::WindowPresentTarget window(shown, context);
    CapturingTarget target(window);
    drawAndPresent(target);
    ASSERT_EQ(target.shown.drawableWidth, 64u);
    ASSERT_EQ(target.pixels.size(), 64u * 48u);
    // Row 2 lies in the red quad and row 45 in the blue clear; masking with 0xFFFFFF compares
    // colour only, without alpha.
    EXPECT_EQ(target.at(10, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.at(10, 45) & 0xFFFFFF, 0x0000FFu);
    // Back on the offscreen context: the device keeps drawing.
    EXPECT_EQ(device->clear(Clear::Target, 0, 1.0f, 0), resultOk);
}

TEST_F(SwapChainPresentTest, PlacementLetterboxesThePicture)
{
    Platform::WindowPresentTarget window(shown, context);
    // The picture narrows to columns 16 to 47 while the drawable stays 64 x 48, so pixels still
    // covers the whole window.
    CapturingTarget target(window, [](PresentArea& area) {
        area.x = 16;
        area.width = 32;
    });
    drawAndPresent(target);
    ASSERT_EQ(target.pixels.size(), 64u * 48u);
    // Column 4 lies left of the picture and column 60 right of it, so both read black; column 30
    // lies inside.
    EXPECT_EQ(target.at(4, 2) & 0xFFFFFF, 0u) << "outside the picture";
    EXPECT_EQ(target.at(30, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.at(30, 45) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.at(60, 45) & 0xFFFFFF, 0u);
}

// A window target whose pacer runs on a clock that only its sleeps and the test move.
struct PacedWindow
{
    // The sleep callback records each requested wait and advances the manual clock by it instead
    // of sleeping.
    PacedWindow(Platform::WindowHandle window, std::shared_ptr<Platform::SdlGlContext> context,
                Platform::WindowPresentTarget::Pacing pacing = Platform::WindowPresentTarget::Pacing::Always)
        : target(window, std::move(context), std::make_unique<Platform::PresentPacer>(clock, [this](std::int64_t us) {
                     sleeps.push_back(us);
                     clock.advance(us);
                 }),
                 pacing)
    {
    }

    // Declared before target, so the clock and the sleep list exist before target's constructor
    // hands them to the pacer.
    Platform::ManualClock clock{1'000'000};
    std::vector<std::int64_t> sleeps;
    Platform::WindowPresentTarget target;
};

TEST_F(SwapChainPresentTest, DefaultIntervalPresentsOfAWindowWaitForTheNextRefresh)
{
    PacedWindow window(shown, context);
    drawAndPresent(window.target);
    // Three presents with 3 ms of manual time between them are expected to produce exactly two
    // recorded waits.
    window.clock.advance(3'000);
    drawAndPresent(window.target);
    window.clock.advance(3'000);
    drawAndPresent(window.target);
    ASSERT_EQ(window.sleeps.size(), 2u);
    // Whatever the display reports, each wait ends on the next period boundary.
    EXPECT_GT(window.sleeps[0], 0);
    // After a wait the clock sits on a period boundary, and the next present starts 3 ms later, so
    // the remaining wait is the same both times.
    EXPECT_EQ(window.sleeps[1], window.sleeps[0]);
    // pacesPresents returns an optional, compared here with an engaged true.
    EXPECT_EQ(window.target.pacesPresents(), std::optional<bool>(true));
}

TEST_F(SwapChainPresentTest, ImmediateAndOffscreenPresentsAreNeverPaced)
{
    PacedWindow window(shown, context);
    for (int i = 0; i < 3; ++i)
        drawAndPresent(window.target, PresentInterval::Immediate);
    EXPECT_TRUE(window.sleeps.empty());
    // EXPECT_FALSE on an optional passes only when it is empty; an engaged false would fail.
    EXPECT_FALSE(window.target.pacesPresents()) << "not even asked";

    // A chain made for the window but ending its frames offscreen, as tests and tools draw.
    PresentParameters pp;
    pp.backBufferWidth = 64;
    pp.backBufferHeight = 48;
    pp.windowed = true;
    // presentationInterval keeps its default, so only the use of presentOffscreen differs from the
    // paced test above.
    pp.deviceWindow = &window.target;
    std::shared_ptr<SwapChain> chain;
    ASSERT_EQ(device->createAdditionalSwapChain(pp, chain), resultOk);
    std::shared_ptr<Surface> backBuffer;
    chain->getBackBuffer(0, backBuffer);
    for (int i = 0; i < 3; ++i)
    {
        device->setRenderTarget(0, backBuffer);
        device->clear(Clear::Target, 0xFF00FF00u, 1.0f, 0);
        // The test expects offscreen presents to leave the pacer untouched even at the default
        // interval.
        EXPECT_EQ(chain->presentOffscreen(), resultOk);
    }
    EXPECT_TRUE(window.sleeps.empty());
    EXPECT_FALSE(window.target.pacesPresents());
}

} // namespace
