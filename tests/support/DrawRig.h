#pragma once

#include "support/DisplayTest.h"
#include "support/ReadbackFrame.h"

#include "engine/render/RenderWndDX.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CameraGetter;
class MountedTree;
class RenderSystemDX;

// What every headless drawing test shares: the game's file tree mounted from the given folders (a
// later folder is searched first), the real render system with hit masks for every decoded picture,
// windows of the render system to draw into, and frames read back from them. The rig takes its
// windows out of the render system when it goes, without drawing them again, so whatever their stages
// draw may be destroyed after it.
class DrawRig
{
public:
    // The sample game's resources, which hold the materials the render system reads when it starts.
    static std::string sampleResources();

    // Without connectMasks the caller connects the hit masks itself (the game's start-up does).
    explicit DrawRig(const std::vector<std::string>& folders, bool connectMasks = true);
    ~DrawRig();
    DrawRig(const DrawRig&) = delete;
    DrawRig& operator=(const DrawRig&) = delete;

    // Null when there is no graphics device; whyNot() says why.
    RenderSystemDX* system() const { return renderer; }
    const std::string& whyNot() const { return reason; }

    // A new window of that client size, drawn every frame by the stages attached to it.
    RenderWndDX& openWindow(unsigned width, unsigned height);
    // Attaches a black clear and a stage that draws the scene through its camera.
    static void drawScene(RenderWnd& window, CameraGetter& scene);
    // One frame of every window, then the window's picture.
    ReadbackFrame frame(RenderWnd& window);
    // The window's last drawn picture.
    static ReadbackFrame readBack(RenderWnd& window);
    // Takes a window out of the render system at once (a window the rig did not open, like the game's).
    void forget(RenderWnd& window);

    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }
    // CI=true: a test that cannot draw fails instead of being skipped.
    static bool failsWithoutDevice();

private:
    std::unique_ptr<MountedTree> tree;
    RenderSystemDX* renderer = nullptr;
    std::string reason;
    std::vector<boost::intrusive_ptr<RenderWnd>> windows;
    bool masksConnected = false;
};

// Fixture of tests that draw through a DrawRig: made in SetUp over the folders the fixture's
// constructor lists, with one window of width x height. Without a display or a graphics device the
// test is skipped, except under CI=true, where it fails.
class DrawTest : public DisplayTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the window, read back.
    ReadbackFrame frame();
    static std::uint32_t rgb(std::uint32_t argb) { return DrawRig::rgb(argb); }

    std::vector<std::string> folders;
    unsigned width = 64;
    unsigned height = 64;
    std::unique_ptr<DrawRig> rig;
    RenderSystemDX* system = nullptr;
    boost::intrusive_ptr<RenderWndDX> window;
};

// Skips the test (fails it under CI=true) with the reason; for SetUp and test bodies.
#define MW_SKIP_WITHOUT_DEVICE(reason)                                                                               \
    do                                                                                                               \
    {                                                                                                                \
        if (DrawRig::failsWithoutDevice())                                                                           \
            FAIL() << "no graphics device: " << (reason);                                                            \
        GTEST_SKIP() << "no graphics device: " << (reason);                                                          \
    } while (false)
