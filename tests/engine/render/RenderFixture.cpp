/*
 * Implements the shared render fixture. The suite mounts the resource folders once. Each test gets
 * the render system with a no-op sleep and its own 32×32 swap chain, back buffer and depth
 * surface. Frames are cleared, drawn and read back through beginFrame and endFrame. SetUp skips
 * the test when the render system cannot start, or fails it when CI is "true".
 */
#include "RenderFixture.h"

#include "support/MountedTree.h"

#include "engine/render/RenderSystemDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SwapChain.h"

#include <cstdlib>
#include <string>

// Shared by every test of a suite; created in SetUpTestSuite and deleted in TearDownTestSuite.
MountedTree* RenderFixture::tree = nullptr;

void RenderFixture::SetUpTestSuite()
{
    // Mounts the sample game's resources and the test textures as one tree.
    tree = new MountedTree({std::string(MW_TEST_DATA_DIR) + "/../../sample/resources", std::string(MW_TEST_DATA_DIR) + "/textures"});
}

void RenderFixture::TearDownTestSuite()
{
    delete tree;
    tree = nullptr;
}

Gfx::Device& RenderFixture::device()
{
    return RenderSystemDX::instance().getDevice();
}

void RenderFixture::SetUp()
{
    try
    {
        RenderSystemDX& system = RenderSystemDX::instance();
        // The no-op sleep callback replaces any waiting the render system would do.
        system.setSleep([](unsigned) {});
        // Static, so the mask manager is connected to the image load listeners only once across
        // all tests.
        static bool masksConnected = false;
        if (!masksConnected)
            textureMan->imageLoadListeners.connect(&TextureMaskMan::instance());
        masksConnected = true;
    }
    catch (const std::exception& error)
    {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "no render system: " << error.what();
        GTEST_SKIP() << "no render system: " << error.what();
    }
    makeTarget();
}

void RenderFixture::TearDown()
{
    releaseTarget();
}

void RenderFixture::makeTarget()
{
    Gfx::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferCount = 1;
    parameters.windowed = true;
    parameters.presentationInterval = Gfx::PresentInterval::Immediate;
    // ASSERT in a void function returns from it, so a failed step leaves the later members empty.
    ASSERT_EQ(Gfx::resultOk, device().createAdditionalSwapChain(parameters, chain));
    ASSERT_EQ(Gfx::resultOk, chain->getBackBuffer(0, target));
    ASSERT_EQ(Gfx::resultOk, device().createDepthStencilSurface(width, height, Gfx::Format::D16, 0, 0, true, depth));
}

void RenderFixture::releaseTarget()
{
    // The back buffer and depth surface are released before the swap chain the back buffer came
    // from.
    target.reset();
    depth.reset();
    chain.reset();
}

void RenderFixture::beginFrame(Gfx::Color clearColour)
{
    device().setRenderTarget(0, target);
    device().setDepthStencilSurface(depth);
    device().beginScene();
    // Colour and depth are cleared every frame, depth to 1.0, so a readback shows only this
    // frame's drawing.
    device().clear(Gfx::Clear::Target | Gfx::Clear::ZBuffer, clearColour, 1.0f, 0);
}

ReadbackFrame RenderFixture::endFrame()
{
    device().endScene();
    ReadbackFrame frame = ReadbackFrame::read(device(), target);
    // The readback is expected to be as wide as the target.
    EXPECT_EQ(width, frame.width);
    return frame;
}
