/*
 * Copies a skin together with its bone list. After a subtree copy, each bone is pointed at the
 * node paired with it in the copy list.
 */
#include "engine/render/SkinComponent.h"

SkinComponent::SkinComponent(const SkinComponent& other) : MeshComponent(other), bones(other.bones)
{
}

SkinComponent::~SkinComponent() = default;

void SkinComponent::addBone(SceneNode* node, const Math::Matrix44& bindMatrix)
{
    bones.push_back(Bone{node, bindMatrix});
}

SceneNodeComponent* SkinComponent::clone() const
{
    return new SkinComponent(*this);
}

void SkinComponent::remapReferences(const SceneNodeCopyList& copies)
{
    MeshComponent::remapReferences(copies);
    for (Bone& bone : bones)
    {
        SceneNode* copy = nullptr;
        // This is a linear search for each bone, and the first pair whose original is the bone's
        // node wins.
        for (const auto& pair : copies)
        {
            if (pair.first == bone.node)
            {
                copy = pair.second;
                break;
            }
        }
        bone.node = copy;
    }
}
