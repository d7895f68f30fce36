#pragma once

#include "engine/scene/Picture2d.h"
#include "engine/scene/SceneNode.h"

#include <vector>

// A picture drawn as a grid of cells with an alpha factor per grid vertex. Its owner writes the
// grid and calls requestRebuild; the next transform update rewrites the vertices. Never picked.
class ScenePatch2d : public SceneNode, public Picture2d
{
public:
    // Segment counts below 1 are taken as 1.
    static ScenePatch2d* create(Scene* owner, const Name<SceneNode>& name, unsigned int segmentsX,
        unsigned int segmentsY, float defaultVertexAlpha);
    ~ScenePatch2d() override;

    void updateTransform(double seconds) override;
    SceneNode* clone(Scene* target) const override;

    void setVisible(bool on) { applyVisible(*this, on); }

    unsigned int getSegmentsX() const { return segmentsX; }
    unsigned int getSegmentsY() const { return segmentsY; }
    float getDefaultVertexAlpha() const { return defaultVertexAlpha; }

    // (segments x + 1) columns of (segments y + 1) alpha factors, indexed [column][row].
    std::vector<std::vector<float>> vertexAlpha;

protected:
    ScenePatch2d(Scene* owner, const Name<SceneNode>& name, unsigned int segmentsX, unsigned int segmentsY,
        float defaultVertexAlpha);
    ScenePatch2d(Scene* target, const ScenePatch2d& source);

    void writeIndices();
    void writeVertices();

    unsigned int segmentsX;
    unsigned int segmentsY;
    bool indexRebuild = true;
    float defaultVertexAlpha;
};
