/*
 * Checks that a game scene keeps its orthographic camera matched to the client area of the window
 * it listens to, and that scenes stop listening once they are destroyed. FakeWindow turns
 * setClientSize into the window's onResize notification, so every resize the tests make reaches
 * the listening scenes as a real resize would.
 */
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/View.h"

#include <gtest/gtest.h>

namespace
{
struct FakeWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

TEST(SceneGameTest, TheCameraFollowsTheClientAreaOfItsWindow)
{
    boost::intrusive_ptr<FakeWindow> window(new FakeWindow);
    window->setClientSize(1024, 768);
    SceneGame scene(*window, "game", true);
    SceneCameraOrtho& camera = *scene.getOrthoCamera();
    EXPECT_EQ(1024.0f, camera.width);
    EXPECT_EQ(768.0f, camera.height);
    // The camera sits at the centre of the client area: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(Math::Vector3(512.0f, 384.0f, -499.5f), camera.getPosition());

    window->setClientSize(800, 600);
    EXPECT_EQ(800.0f, camera.width);
    EXPECT_EQ(600.0f, camera.height);
    EXPECT_EQ(Math::Vector3(400.0f, 300.0f, -499.5f), camera.getPosition());
    EXPECT_TRUE(camera.isTransformDirty());

    // Rendering rebuilds the dirty transform and the view. Row 1 of the projection is negative so
    // that y grows downward: pixel y 0 is 300 above the camera, and -300 × (-2 / 600) = 1, the top
    // of clip space.
    camera.render(0.0f);
    const View& view = camera.getView();
    EXPECT_EQ(Math::Vector3(400.0f, 300.0f, -499.5f), camera.getWorldPosition());
    EXPECT_FLOAT_EQ(2.0f / 800.0f, view.projectionMatrix.m[0][0]);
    EXPECT_FLOAT_EQ(-2.0f / 600.0f, view.projectionMatrix.m[1][1]);
    EXPECT_FLOAT_EQ(-1.0f / 999.0f, view.projectionMatrix.m[3][2]);
    // Window pixel (0, 0) is the top left corner of the target, (800, 600) the bottom right.
    const Math::Vector3 corner = view.viewProjection.transformCoord(Math::Vector3(0, 0, 0));
    EXPECT_NEAR(-1.0f, corner.x, 1e-5f);
    EXPECT_NEAR(1.0f, corner.y, 1e-5f);
    const Math::Vector3 far = view.viewProjection.transformCoord(Math::Vector3(800, 600, 0));
    EXPECT_NEAR(1.0f, far.x, 1e-5f);
    EXPECT_NEAR(-1.0f, far.y, 1e-5f);
}

TEST(SceneGameTest, ADestroyedSceneStopsListening)
{
    boost::intrusive_ptr<FakeWindow> window(new FakeWindow);
    {
        SceneGame first(*window, "first", true);
        SceneGame second(*window, "second", false);
        EXPECT_EQ(2u, window->listenerCount());
    }
    EXPECT_EQ(0u, window->listenerCount());
    // Both scenes are gone, so this resize must reach no listener at all.
    window->setClientSize(10, 10);
}
}
