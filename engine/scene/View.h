#pragma once

#include "platform/math/Matrix44.h"
#include "platform/math/Vector3.h"

class SceneCamera;

// What a camera sees: the matrices it draws with and the direction it looks along. Materials read
// the view and projection matrices while they draw the view's items.
class View
{
public:
    explicit View(SceneCamera* camera) : camera(camera) {}
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual void render() = 0;
    // A view of the same kind for another camera, with the same matrices, flag and direction.
    virtual View* clone(SceneCamera* newCamera) const = 0;

    // The camera looks along its local z axis; the box -width/2..width/2, -height/2..height/2,
    // zNear..zFar in front of it fills the target. A negative height turns the picture upside down.
    void setupOrthographic(const Math::Matrix44& cameraWorld, float width, float height, float zNear, float zFar);
    // The same with a perspective frustum of fovDegrees across, the height following the aspect.
    void setupPerspective(const Math::Matrix44& cameraWorld, float fovDegrees, float aspect, float zNear, float zFar);

    SceneCamera* camera;
    Math::Matrix44 viewMatrix = Math::Matrix44::identity();
    Math::Matrix44 projectionMatrix = Math::Matrix44::identity();
    bool orthographic = false;
    Math::Vector3 viewDirection{0.0f, 0.0f, 1.0f};
    Math::Matrix44 viewProjection = Math::Matrix44::identity();

protected:
    // Copies the matrices, flag and direction for a view of another camera.
    View(SceneCamera* newCamera, const View& source);

private:
    void setupCamera(const Math::Matrix44& cameraWorld);
    // A view that draws differently from now on is a drawn change.
    void noteIfChanged(const Math::Matrix44& previousViewProjection);
};
