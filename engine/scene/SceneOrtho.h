#pragma once

#include "engine/scene/CameraGetter.h"
#include "engine/scene/Scene.h"

class SceneCameraOrtho;

// A scene with an orthographic camera "camera" under its root.
class SceneOrtho : public Scene, public CameraGetter
{
public:
    SceneOrtho(const std::string& name, bool flipY);

    SceneCamera* getCamera() override;
    SceneCameraOrtho* getOrthoCamera() const { return camera; }

protected:
    // Owned through the tree.
    SceneCameraOrtho* camera;
};
