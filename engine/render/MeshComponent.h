#pragma once

#include "engine/render/MeshInst.h"
#include "engine/scene/RenderableComponent.h"

#include <boost/intrusive_ptr.hpp>
#include <vector>

namespace Math
{
struct Quaternion;
struct Vector3;
}

// The scene-node component that draws mesh instances, one item per instance, and keeps their
// world-space bounds.
class MeshComponent : public RenderableComponent
{
public:
    MeshComponent() = default;
    explicit MeshComponent(const boost::intrusive_ptr<MeshInst>& meshInst);
    // Shares the mesh instances of the other component; the bounds start empty.
    MeshComponent(const MeshComponent& other);
    ~MeshComponent() override;

    void onTransformUpdated() override;
    MeshComponent* asMeshComponent() override;
    SceneNodeComponent* clone() const override;

    void drawItem(unsigned int item) override;
    unsigned int getItemCount() const override;
    MaterialInst* getItemMaterial(unsigned int item) const override;
    const BoundingBox& getBounds() const override;

    // The bounds of the triangle meshes, turned and moved by a world rotation and position (the
    // owner's scale is not applied); line and point meshes add nothing.
    void computeBounds(const Math::Quaternion& rotation, const Math::Vector3& position);
    void computeBounds();

    std::vector<boost::intrusive_ptr<MeshInst>> meshes;

private:
    BoundingBox bounds;
};
