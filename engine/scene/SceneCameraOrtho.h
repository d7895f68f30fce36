#pragma once

#include "engine/scene/SceneCamera.h"

// A camera with a parallel projection of width x height scene units, centred on the camera.
class SceneCameraOrtho : public SceneCamera
{
public:
    SceneCameraOrtho(Scene* owner, const Name<SceneNode>& name);

    // A free-standing camera with flip-y off; its onCreated hook has run.
    static SceneCameraOrtho* create(Scene* owner, const Name<SceneNode>& name, float width, float height,
        float zNear, float zFar);

    SceneNode* clone(Scene* target) const override;
    // Brings the scene's transforms up to date and draws it. An empty area (a minimised window)
    // draws nothing.
    void render(float value) override;

    float width = 1.0f;
    float height = 1.0f;
    float zNear = 1.0f;
    float zFar = 1000.0f;
    // Turns scene y downwards on the screen, like window coordinates.
    bool flipY = false;

protected:
    SceneCameraOrtho(Scene* target, const SceneCameraOrtho& source);
};
