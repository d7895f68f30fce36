/*
 * Keeps a list of shared mesh instances, one draw item each, and a world-space box around them.
 * Drawing an item goes through its mesh's platform mesh. onTransformUpdated rebuilds the box from
 * the owner's world rotation and position by turning each triangle mesh's local corners into world
 * space.
 */
#include "engine/render/MeshComponent.h"

#include "engine/render/Mesh.h"
#include "engine/render/PlatformMesh.h"
#include "engine/scene/SceneNode.h"
#include "platform/math/Quaternion.h"

MeshComponent::MeshComponent(const boost::intrusive_ptr<MeshInst>& meshInst)
{
    meshes.push_back(meshInst);
}

MeshComponent::MeshComponent(const MeshComponent& other) : RenderableComponent(other), meshes(other.meshes)
{
}

MeshComponent::~MeshComponent() = default;

void MeshComponent::onTransformUpdated()
{
    // Bounds change only here and through explicit computeBounds calls, so without this the box
    // would still describe the old transform.
    computeBounds();
}

MeshComponent* MeshComponent::asMeshComponent()
{
    return this;
}

SceneNodeComponent* MeshComponent::clone() const
{
    return new MeshComponent(*this);
}

void MeshComponent::drawItem(unsigned int item)
{
    // at() throws std::out_of_range for an item that is not below getItemCount().
    Mesh* mesh = meshes.at(item)->getMesh();
    // A mesh that has no platform mesh is skipped rather than drawn.
    if (mesh->getPlatformMesh())
        mesh->getPlatformMesh()->draw(*mesh);
}

unsigned int MeshComponent::getItemCount() const
{
    return static_cast<unsigned int>(meshes.size());
}

MaterialInst* MeshComponent::getItemMaterial(unsigned int item) const
{
    return meshes.at(item)->getMaterialInst();
}

const BoundingBox& MeshComponent::getBounds() const
{
    return bounds;
}

void MeshComponent::computeBounds()
{
    // Without an owner the previous bounds are kept, not cleared.
    if (const SceneNode* node = getOwner())
        computeBounds(node->getWorldRotation(), node->getWorldPosition());
}

void MeshComponent::computeBounds(const Math::Quaternion& rotation, const Math::Vector3& position)
{
    // Starting from an empty box means meshes removed since the last call no longer count.
    bounds = BoundingBox();
    for (const boost::intrusive_ptr<MeshInst>& meshInst : meshes)
    {
        const Mesh& mesh = *meshInst->getMesh();
        if (mesh.getPrimitiveType() != Mesh::TriangleList && mesh.getPrimitiveType() != Mesh::TriangleStrip)
            continue;
        const Math::Vector3& low = mesh.getBoundsMin();
        const Math::Vector3& high = mesh.getBoundsMax();
        // A mesh without positions has empty bounds; its corners are no points.
        if (low.x > high.x)
            continue;
        // Each bit of the corner number picks low or high on one axis: corner 5 (binary 101) is
        // (high.x, low.y, high.z).
        for (int corner = 0; corner < 8; ++corner)
        {
            const Math::Vector3 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                (corner & 4) ? high.z : low.z);
            // The box grows to hold all eight turned corners, so for a rotated mesh it stays axis
            // aligned and can be larger than the mesh itself.
            extendBoundingBox(rotation.rotate(point) + position, bounds);
        }
    }
}
