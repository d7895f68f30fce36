/*
 * Builds a scene whose root holds an orthographic camera, made when the scene is constructed, and
 * hands that camera out as the scene's camera.
 */
#include "engine/scene/SceneOrtho.h"

#include "engine/scene/SceneCameraOrtho.h"

SceneOrtho::SceneOrtho(const std::string& name, bool flipY)
    : Scene(name), camera(SceneCameraOrtho::create(this, Name<SceneNode>("camera"), 1.0f, 1.0f, 1.0f, 1000.0f))
{
    camera->flipY = flipY;
    getRoot()->addChild(camera);
}

SceneCamera* SceneOrtho::getCamera()
{
    return camera;
}
