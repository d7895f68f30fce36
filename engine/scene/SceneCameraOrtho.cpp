/*
 * Creates, copies and renders orthographic cameras. render first brings the owner scene's
 * transforms up to date from the root. It then sets up the view from the camera's world matrix,
 * extents and depth range, and draws.
 */
#include "engine/scene/SceneCameraOrtho.h"

#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

SceneCameraOrtho::SceneCameraOrtho(Scene* owner, const Name<SceneNode>& name) : SceneCamera(owner, name)
{
}

SceneCameraOrtho::SceneCameraOrtho(Scene* target, const SceneCameraOrtho& source)
    : SceneCamera(target, source),
      width(source.width),
      height(source.height),
      zNear(source.zNear),
      zFar(source.zFar),
      flipY(source.flipY)
{
}

SceneCameraOrtho* SceneCameraOrtho::create(Scene* owner, const Name<SceneNode>& name, float width, float height,
    float zNear, float zFar)
{
    // The fields are set before onCreated, so the hook already sees the final extents and depth
    // range.
    SceneCameraOrtho* camera = new SceneCameraOrtho(owner, name);
    camera->width = width;
    camera->height = height;
    camera->zNear = zNear;
    camera->zFar = zFar;
    camera->flipY = false;
    camera->onCreated();
    return camera;
}

SceneNode* SceneCameraOrtho::clone(Scene* target) const
{
    return new SceneCameraOrtho(target, *this);
}

void SceneCameraOrtho::render(float)
{
    // A zero extent would give an infinite projection.
    if (width == 0.0f || height == 0.0f)
        return;
    getOwnerScene()->refreshTransforms(getOwnerScene()->getRoot());
    // Flip-y is passed as a negative height: width 800 and height 600 with flipY set up the view
    // with 800 and -600.
    view->setupOrthographic(getWorldMatrix(), width, flipY ? -height : height, zNear, zFar);
    view->render();
}
