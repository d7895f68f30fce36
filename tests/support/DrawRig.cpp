/*
 * Builds the headless drawing rig and the DrawTest fixture on top of it. The constructor mounts
 * the folders and fetches the render system, keeping a device error's text instead of throwing it.
 * The rig then hands out offscreen windows, attaches clear-and-scene stages to them, renders a
 * frame and reads the back buffer. The destructor drops the rig's windows from the render system
 * before the mounted tree goes. The quit flag is reset both when the rig is made and when it goes.
 * DrawTest makes one rig and one window per test.
 */
#include "DrawRig.h"

#include "support/MountedTree.h"

#include "engine/core/QuitRequested.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/scene/CameraGetter.h"
#include "engine/scene/SceneCamera.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
// Draws a scene through its camera, as the game's render passes do.
class SceneStage : public RenderStage
{
public:
    explicit SceneStage(CameraGetter& scene) : scene(scene) {}
    // The camera is fetched again on every render, so a scene that swaps its camera is followed;
    // the time passed is always 0.0.
    void render() override { scene.getCamera()->render(0.0f); }

private:
    CameraGetter& scene;
};
}

std::string DrawRig::sampleResources()
{
    return MW_TEST_DATA_DIR "/../../sample/resources";
}

bool DrawRig::failsWithoutDevice()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

DrawRig::DrawRig(const std::vector<std::string>& folders, bool connectMasks) : tree(new MountedTree(folders))
{
    try
    {
        renderer = &RenderSystemDX::instance();
    }
    catch (const RenderDeviceError& error)
    {
        reason = error.what();
        // The renderer stays null, so system() reports no device and the destructor skips the
        // window and mask cleanup.
        return;
    }
    quitRequested() = false;
    // As the game does at start-up: every decoded picture gets its hit mask.
    if (connectMasks)
        textureMan->imageLoadListeners.connect(&TextureMaskMan::instance());
    // Set even without connectMasks, so the destructor also disconnects hit masks that the caller
    // connected.
    masksConnected = true;
}

DrawRig::~DrawRig()
{
    if (renderer)
    {
        for (const auto& window : windows)
            renderer->dropWindow(window.get());
        windows.clear();
        if (masksConnected)
            TextureMaskMan::instance().disconnectAll();
    }
    // The tree goes only after the windows have left the render system.
    tree.reset();
    quitRequested() = false;
}

RenderWndDX& DrawRig::openWindow(unsigned width, unsigned height)
{
    auto created = renderer->createWindow(L"draw test", 40, 40, width, height);
    auto* window = dynamic_cast<RenderWndDX*>(created.get());
    if (!window)
        throw std::logic_error("DrawRig: the render system made no drawable window");
    // Frames are read back, never looked at: they stay in the back buffer, unpaced.
    window->setOffscreen(true);
    renderer->addWindow(window);
    windows.push_back(created);
    return *window;
}

void DrawRig::drawScene(RenderWnd& window, CameraGetter& scene)
{
    // Each stage is handed over in a shared pointer, but SceneStage holds the scene by reference,
    // so the scene must outlive the window's drawing.
    RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0xFF000000u, 1.0f), window);
    RenderStage::attach(std::make_shared<SceneStage>(scene), window);
}

ReadbackFrame DrawRig::frame(RenderWnd& window)
{
    renderer->renderFrame();
    return readBack(window);
}

ReadbackFrame DrawRig::readBack(RenderWnd& window)
{
    // A reference dynamic_cast throws std::bad_cast for a window that is not a RenderWndDX.
    auto& drawn = dynamic_cast<RenderWndDX&>(window);
    return ReadbackFrame::read(RenderSystemDX::instance().getDevice(), drawn.getBackBuffer());
}

void DrawRig::forget(RenderWnd& window)
{
    if (renderer)
        renderer->dropWindow(&window);
}

void DrawTest::SetUp()
{
    DisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    rig.reset(new DrawRig(folders));
    system = rig->system();
    if (!system)
        MW_SKIP_WITHOUT_DEVICE(rig->whyNot());
    // TearDown drops this reference before the rig, whose destructor takes the window out of the
    // render system.
    window.reset(&rig->openWindow(width, height));
}

void DrawTest::TearDown()
{
    window.reset();
    rig.reset();
    DisplayTest::TearDown();
}

ReadbackFrame DrawTest::frame()
{
    return rig->frame(*window);
}
