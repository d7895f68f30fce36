#pragma once

#include "engine/render/MeshComponent.h"
#include "platform/math/Matrix44.h"

#include <vector>

class SceneNode;

// A mesh component whose meshes carry blend weights and bone indices, with the bones they refer
// to and their bind matrices. The meshes are drawn as they are: the bones are kept, not applied.
class SkinComponent : public MeshComponent
{
public:
    struct Bone
    {
        // Not owned: the bone lives in the same scene tree.
        SceneNode* node;
        Math::Matrix44 bindMatrix;
    };

    SkinComponent() = default;
    SkinComponent(const SkinComponent& other);
    ~SkinComponent() override;

    void addBone(SceneNode* node, const Math::Matrix44& bindMatrix);
    const std::vector<Bone>& getBones() const { return bones; }

    SceneNodeComponent* clone() const override;
    // A bone outside the copied subtree has no copy; the copy then refers to none rather than to
    // a node of another tree.
    void remapReferences(const SceneNodeCopyList& copies) override;

private:
    std::vector<Bone> bones;
};
