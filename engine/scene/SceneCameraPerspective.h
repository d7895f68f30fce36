#pragma once

#include "engine/scene/SceneCamera.h"

// A camera with a perspective projection; it looks along its local z axis.
class SceneCameraPerspective : public SceneCamera
{
public:
    SceneCameraPerspective(Scene* owner, const Name<SceneNode>& name);

    // A free-standing camera; its onCreated hook has run.
    static SceneCameraPerspective* create(Scene* owner, float fovDegrees, float zNear, float zFar,
        const Name<SceneNode>& name);

    SceneNode* clone(Scene* target) const override;
    // Brings the scene's transforms up to date and draws it with this width-to-height ratio.
    void render(float aspect) override;

    // Horizontal field of view in degrees.
    float fov = 45.0f;
    float zNear = 0.1f;
    float zFar = 1000.0f;

protected:
    SceneCameraPerspective(Scene* target, const SceneCameraPerspective& source);
};
