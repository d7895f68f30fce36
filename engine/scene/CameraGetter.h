#pragma once

class SceneCamera;

// Gives the camera a scene is drawn with.
class CameraGetter
{
public:
    virtual ~CameraGetter() = default;
    virtual SceneCamera* getCamera() = 0;
};
