#pragma once

#include "engine/scene/SceneNode.h"

#include <memory>

class View;

// A node that draws its scene through its own view.
class SceneCamera : public SceneNode
{
public:
    SceneCamera(Scene* owner, const Name<SceneNode>& name);
    ~SceneCamera() override;

    // Draws the owner scene; the value is used by perspective cameras only.
    virtual void render(float value) = 0;

    View& getView() const { return *view; }

protected:
    // The node copy with a view of the same kind for the new camera.
    SceneCamera(Scene* target, const SceneCamera& source);

    std::unique_ptr<View> view;
};
