/*
 * Gives each camera a view of its own: a generic view when it is built, and a clone of the
 * source's view, bound to the copy, when it is copied.
 */
#include "engine/scene/SceneCamera.h"

#include "engine/scene/ViewGeneric.h"

SceneCamera::SceneCamera(Scene* owner, const Name<SceneNode>& name)
    : SceneNode(owner, name), view(new ViewGeneric(this))
{
}

SceneCamera::SceneCamera(Scene* target, const SceneCamera& source)
    : SceneNode(target, source), view(source.view->clone(this))
{
}

SceneCamera::~SceneCamera() = default;
