#pragma once

#include "engine/scene/SceneObject2d.h"

// A 2D object stretched from one point to another, its picture centred across the line.
class SceneTexturedLine2d : public SceneObject2d
{
public:
    static SceneTexturedLine2d* create(Scene* owner, const Name<SceneNode>& name);
    ~SceneTexturedLine2d() override;

    void updateTransform(double seconds) override;
    SceneNode* clone(Scene* target) const override;

    // Places the line from (x0, y0) to (x1, y1) at depth z. Two equal points make a line of
    // width 0 that keeps its previous direction.
    void setLine(float x0, float y0, float x1, float y1, float z);

protected:
    SceneTexturedLine2d(Scene* owner, const Name<SceneNode>& name);
    SceneTexturedLine2d(Scene* target, const SceneTexturedLine2d& source);
};
