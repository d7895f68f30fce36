/*
 * Checks how a node and its components own each other. A node deletes the components it still
 * holds. Deleting a component takes it off its node. removeComponentAt hands the component back to
 * the caller with no owner. Probe counts live instances through a reference, so each test can see
 * every deletion.
 */
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneNodeComponent.h"

#include <gtest/gtest.h>

namespace
{
struct Probe : SceneNodeComponent
{
    explicit Probe(int& alive) : alive(alive) { ++alive; }
    ~Probe() override { --alive; }
    SceneNodeComponent* clone() const override { return new Probe(alive); }
    int& alive;
};

TEST(SceneNodeComponentTest, DeletingAnAttachedComponentTakesItOffItsNode)
{
    int alive = 0;
    SceneNode node(nullptr, Name<SceneNode>("node"));
    Probe* first = new Probe(alive);
    Probe* second = new Probe(alive);
    node.addComponent(first);
    node.addComponent(second);
    EXPECT_EQ(&node, first->getOwner());

    delete first;
    ASSERT_EQ(1u, node.getComponents().size());
    EXPECT_EQ(second, node.getComponents()[0]);

    SceneNodeComponent* removed = node.removeComponentAt(0);
    EXPECT_EQ(nullptr, removed->getOwner());
    EXPECT_TRUE(node.getComponents().empty());
    // Once removeComponentAt has returned it, the node no longer deletes this component, so the
    // test must.
    delete removed;
    EXPECT_EQ(0, alive);
}

TEST(SceneNodeComponentTest, ANodeDeletesItsComponents)
{
    int alive = 0;
    {
        SceneNode node(nullptr, Name<SceneNode>("node"));
        node.addComponent(new Probe(alive));
        node.addComponent(new Probe(alive));
        EXPECT_EQ(2, alive);
    }
    EXPECT_EQ(0, alive);
}
}
