#pragma once

#include "support/ReadbackFrame.h"

#include "platform/gfx/GfxTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Gfx
{
class Device;
class Surface;
class SwapChain;
}
class MountedTree;

// Tests that draw through the render system: the test pictures and materials mounted as the game's
// tree (with the sample game's default material), the render system started, and a small offscreen
// target of its own to draw into and read back.
class RenderFixture : public testing::Test
{
protected:
    static constexpr unsigned width = 32;
    static constexpr unsigned height = 32;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Gfx::Device& device();
    // Begins a frame on the target, cleared to the colour.
    void beginFrame(Gfx::Color clearColour);
    // Ends the frame and reads the target back.
    ReadbackFrame endFrame();
    // Lets go of the target, so that the device can be reset, and makes it again afterwards.
    void releaseTarget();
    void makeTarget();

private:
    static MountedTree* tree;
    std::shared_ptr<Gfx::SwapChain> chain;
    std::shared_ptr<Gfx::Surface> target;
    std::shared_ptr<Gfx::Surface> depth;
};
