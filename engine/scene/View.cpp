/*
 * Computes a camera's view and projection matrices and caches their product. Both setup calls take
 * the camera's world matrix, rebuild every matrix and the view direction, and note a drawn change
 * only when the combined matrix differs from the one before.
 */
#include "engine/scene/View.h"

#include "engine/render/DrawnChange.h"

#include <cmath>

View::View(SceneCamera* newCamera, const View& source)
    : camera(newCamera),
      viewMatrix(source.viewMatrix),
      projectionMatrix(source.projectionMatrix),
      orthographic(source.orthographic),
      viewDirection(source.viewDirection),
      viewProjection(source.viewProjection)
{
}

void View::setupCamera(const Math::Matrix44& cameraWorld)
{
    // The third row of the camera's world matrix is its local z axis, the direction it looks
    // along. The view matrix is that world matrix inverted.
    viewDirection = cameraWorld.row(2);
    viewMatrix = cameraWorld.inverse();
}

void View::noteIfChanged(const Math::Matrix44& previousViewProjection)
{
    if (viewProjection != previousViewProjection)
        noteDrawnChange();
}

void View::setupOrthographic(const Math::Matrix44& cameraWorld, float width, float height, float zNear, float zFar)
{
    // The old product is kept so noteIfChanged can compare it once the new matrices are in.
    const Math::Matrix44 previous = viewProjection;
    orthographic = true;
    setupCamera(cameraWorld);
    projectionMatrix =
        Math::Matrix44::orthoOffCenterLH(-width / 2.0f, width / 2.0f, -height / 2.0f, height / 2.0f, zNear, zFar);
    viewProjection = viewMatrix * projectionMatrix;
    noteIfChanged(previous);
}

void View::setupPerspective(const Math::Matrix44& cameraWorld, float fovDegrees, float aspect, float zNear, float zFar)
{
    const Math::Matrix44 previous = viewProjection;
    orthographic = false;
    setupCamera(cameraWorld);
    // Degrees become radians here. At 90 degrees with zNear 1, tan 45° is 1, so the near plane is
    // 2 wide, and at aspect 2 it is 1 high.
    const float fov = fovDegrees * 0.017453292f;
    const float nearWidth = 2.0f * zNear * std::tan(fov / 2.0f);
    const float nearHeight = nearWidth / aspect;
    projectionMatrix = Math::Matrix44::perspectiveOffCenterLH(-nearWidth / 2.0f, nearWidth / 2.0f, -nearHeight / 2.0f,
        nearHeight / 2.0f, zNear, zFar);
    viewProjection = viewMatrix * projectionMatrix;
    noteIfChanged(previous);
}
