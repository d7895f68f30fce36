/*
 * Tests MeshComponent without a graphics device. DrawCounter stands in for the platform mesh and
 * counts draws, boxMesh makes a mesh whose two positions are a box's corners, and PlacedNode sets
 * a world transform directly. The tests cover bounds from transformed triangle meshes, empty
 * bounds, per-item access and drawing, and what clone carries over to a copy.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/StaticMesh.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct DrawCounter : PlatformMesh
{
    explicit DrawCounter(int& draws) : draws(draws) {}
    // draws is held by reference, so the test's own counter sees every draw.
    void draw(Mesh&) override { ++draws; }
    void uploadVertices(Mesh&) override {}
    void uploadIndices(Mesh&) override {}
    int& draws;
};

boost::intrusive_ptr<Mesh> boxMesh(unsigned int type, int& draws, const Math::Vector3& low, const Math::Vector3& high)
{
    boost::intrusive_ptr<Mesh> mesh(new StaticMesh(type, std::make_unique<DrawCounter>(draws)));
    mesh->editVertices();
    mesh->resizeStreams(2);
    mesh->getPositions()[0] = low;
    mesh->getPositions()[1] = high;
    mesh->commit();
    return mesh;
}

// A node whose world transform a test sets directly.
struct PlacedNode : SceneNode
{
    PlacedNode() : SceneNode(nullptr, Name<SceneNode>("placed")) {}
    void place(const Math::Quaternion& rotation, const Math::Vector3& position)
    {
        worldRotation = rotation;
        worldPosition = position;
    }
};

TEST(MeshComponentTest, BoundsTurnAndMoveTheTriangleMeshesOnly)
{
    int draws = 0;
    MeshComponent component;
    // Only this triangle list should count. The large line list and the empty strip must not widen
    // the bounds.
    component.meshes.push_back(createMeshInst(boxMesh(Mesh::TriangleList, draws, {0, 0, 0}, {1, 2, 3}), nullptr));
    component.meshes.push_back(createMeshInst(boxMesh(Mesh::LineList, draws, {-50, -50, -50}, {50, 50, 50}), nullptr));
    component.meshes.push_back(createMeshInst(new StaticMesh(Mesh::TriangleStrip, nullptr), nullptr));

    PlacedNode node;
    // A quarter turn about z takes x to y and y to -x.
    const float half = std::sqrt(0.5f);
    node.place(Math::Quaternion(0, 0, half, half), Math::Vector3(10, 20, 30));
    node.addComponent(&component);
    // The component is attached first, so recomputing after the transform update uses the node's
    // rotation and position.
    component.onTransformUpdated();

    const BoundingBox& bounds = component.getBounds();
    // The box (0..1, 0..2, 0..3) turns to x in -2..0 and y in 0..1, then moves by (10, 20, 30) to
    // x 8..10, y 20..21 and z 30..33.
    EXPECT_NEAR(8.0f, bounds.minimum.x, 1e-5f);
    EXPECT_NEAR(20.0f, bounds.minimum.y, 1e-5f);
    EXPECT_NEAR(30.0f, bounds.minimum.z, 1e-5f);
    EXPECT_NEAR(10.0f, bounds.maximum.x, 1e-5f);
    EXPECT_NEAR(21.0f, bounds.maximum.y, 1e-5f);
    EXPECT_NEAR(33.0f, bounds.maximum.z, 1e-5f);
    node.removeComponent(&component);
}

TEST(MeshComponentTest, WithoutTriangleMeshesTheBoundsStayEmpty)
{
    int draws = 0;
    MeshComponent component(createMeshInst(boxMesh(Mesh::PointList, draws, {0, 0, 0}, {1, 1, 1}), nullptr));
    component.computeBounds(Math::Quaternion(), Math::Vector3());
    // An empty box has its minimum above its maximum and equals a default BoundingBox.
    EXPECT_GT(component.getBounds().minimum.x, component.getBounds().maximum.x);
    EXPECT_EQ(BoundingBox().minimum, component.getBounds().minimum);
}

TEST(MeshComponentTest, ItemsAreTheMeshInstancesAndCopiesShareThem)
{
    int draws = 0;
    // Materials are null here; the test only checks that item 1 reports the second instance.
    boost::intrusive_ptr<MaterialInst> first = createMaterialInst(nullptr);
    boost::intrusive_ptr<MaterialInst> second = createMaterialInst(nullptr);
    MeshComponent component;
    component.meshes.push_back(createMeshInst(boxMesh(Mesh::TriangleList, draws, {0, 0, 0}, {1, 1, 1}), first));
    component.meshes.push_back(createMeshInst(boxMesh(Mesh::TriangleList, draws, {0, 0, 0}, {1, 1, 1}), second));
    component.setAlpha(0.25f);
    component.setVisible(false);
    component.computeBounds(Math::Quaternion(), Math::Vector3());

    EXPECT_EQ(2u, component.getItemCount());
    EXPECT_EQ(second.get(), component.getItemMaterial(1));
    // drawItem(1) draws only the second mesh, so the count is 1, even though the component is
    // hidden.
    component.drawItem(1);
    EXPECT_EQ(1, draws);

    std::unique_ptr<SceneNodeComponent> copy(component.clone());
    MeshComponent* meshCopy = copy->asMeshComponent();
    ASSERT_NE(nullptr, meshCopy);
    EXPECT_EQ(meshCopy, copy->asRenderable());
    // The copy holds the same mesh instances and keeps alpha and visibility. It has no owner, and
    // its bounds start empty even though the original's were computed.
    EXPECT_EQ(component.meshes, meshCopy->meshes);
    EXPECT_EQ(0.25f, meshCopy->getAlpha());
    EXPECT_FALSE(meshCopy->isVisible());
    EXPECT_EQ(nullptr, meshCopy->getOwner());
    EXPECT_GT(meshCopy->getBounds().minimum.x, meshCopy->getBounds().maximum.x);
}
}
