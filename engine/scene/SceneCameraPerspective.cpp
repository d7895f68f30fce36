/*
 * Creates, copies and renders perspective cameras. A copy keeps field of view and depth range.
 * render brings the scene's transforms up to date before the view is set up from the camera's
 * world matrix.
 */
#include "engine/scene/SceneCameraPerspective.h"

#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

SceneCameraPerspective::SceneCameraPerspective(Scene* owner, const Name<SceneNode>& name) : SceneCamera(owner, name)
{
}

SceneCameraPerspective::SceneCameraPerspective(Scene* target, const SceneCameraPerspective& source)
    : SceneCamera(target, source), fov(source.fov), zNear(source.zNear), zFar(source.zFar)
{
}

SceneCameraPerspective* SceneCameraPerspective::create(Scene* owner, float fovDegrees, float zNear, float zFar,
    const Name<SceneNode>& name)
{
    SceneCameraPerspective* camera = new SceneCameraPerspective(owner, name);
    camera->fov = fovDegrees;
    camera->zNear = zNear;
    camera->zFar = zFar;
    camera->onCreated();
    return camera;
}

SceneNode* SceneCameraPerspective::clone(Scene* target) const
{
    return new SceneCameraPerspective(target, *this);
}

void SceneCameraPerspective::render(float aspect)
{
    getOwnerScene()->refreshTransforms(getOwnerScene()->getRoot());
    // The aspect goes to the view unchanged; for an 800 by 600 target the width-to-height ratio is
    // about 1.333.
    view->setupPerspective(getWorldMatrix(), fov, aspect, zNear, zFar);
    view->render();
}
