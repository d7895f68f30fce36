#pragma once

#include "ReadbackFrame.h"

#include "platform/gfx/GfxTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Gfx
{
class Device;
class GlContext;
} // namespace Gfx

// Fixture of tests that draw: a headless GL context and a device whose back buffer is the frame the
// test reads back. Without a context the test is skipped, except under CI=true, where it fails.
class GlDeviceTest : public ::testing::Test
{
public:
    // A headless context, or null with the reason.
    static std::shared_ptr<Gfx::GlContext> makeContext(std::string& whyNot);

protected:
    // The back buffer's size; tests may change it before SetUp runs (in their constructor).
    unsigned width = 64;
    unsigned height = 64;

    void SetUp() override;
    void TearDown() override;

    // The current back buffer, top row first.
    ReadbackFrame readBack();
    // Saves the frame as <test name>.png in the build's gl-failures folder when the test failed.
    void keepOnFailure(const ReadbackFrame& frame) const;

    Gfx::PresentParameters parameters() const;

    std::shared_ptr<Gfx::Device> device;

private:
    // The window-system context that was current before this test's, made current again after it.
    std::shared_ptr<void> setAside;
};
