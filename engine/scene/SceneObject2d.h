#pragma once

#include "engine/scene/Picture2d.h"
#include "engine/scene/SceneNode.h"

// The picture object of 2D screens: a node that draws one textured quad and answers pixel-exact
// hit tests against its picture's alpha mask.
class SceneObject2d : public SceneNode, public Picture2d
{
public:
    // A free-standing object with its material instance, quad mesh and mesh component.
    static SceneObject2d* create(Scene* owner, const Name<SceneNode>& name);
    ~SceneObject2d() override;

    void updateTransform(double seconds) override;
    // A quad changed since the update is written now: a light switched on after the scene's update
    // shows in the frame drawn next, not one update later, when it may have gone out already.
    void refreshDrawing() override;
    SceneNode* clone(Scene* target) const override;

    // Shows or hides the quad and enables or disables the direct children; the object itself keeps
    // updating.
    void setVisible(bool on);

    // Fixes both sizes (no longer taken from the picture) and rebuilds the quad when one changed.
    // Answers whether the height changed.
    bool setSize(float width, float height);

    // Whether the screen point (x, y) lies strictly inside the unscaled quad on an opaque pixel of
    // the picture, using the world transform of the last update.
    bool hitTest(float x, float y) const;

protected:
    SceneObject2d(Scene* owner, const Name<SceneNode>& name);
    SceneObject2d(Scene* target, const SceneObject2d& source);

    void writeIndices();
    void writeQuad();
};
