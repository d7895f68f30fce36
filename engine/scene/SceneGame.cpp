/*
 * Keeps a game scene's orthographic camera matched to the window: it registers with the window as
 * an input handler and sizes the camera at once and again on each resize.
 */
#include "engine/scene/SceneGame.h"

#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneCameraOrtho.h"

SceneGame::SceneGame(RenderWnd& window, const std::string& name, bool flipY) : SceneOrtho(name, flipY)
{
    window.connect(this);
    onResized(window);
}

SceneGame::~SceneGame()
{
    disconnectAll();
}

void SceneGame::onResized(RenderWnd& window)
{
    const float width = static_cast<float>(window.getClientWidth());
    const float height = static_cast<float>(window.getClientHeight());
    camera->width = width;
    camera->height = height;
    // Centring the camera on the client area puts the scene origin at one corner of the view; for
    // an 800 by 600 client the camera sits at x 400, y 300.
    camera->setPosition(Math::Vector3(width * 0.5f, height * 0.5f, -499.5f));
}
