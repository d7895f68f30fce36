/*
 * Checks that a Scene's root is the free-standing "WORLD" node it owns, and that refreshTransforms
 * updates only subtrees whose transform changed. Recorder is a component that appends each
 * update's time to a vector owned by the test, so the sequence of updates per node can be compared
 * afterwards.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneNodeComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies made by clone share the same vector by reference, so the vector must outlive every
// recorder.
struct Recorder : SceneNodeComponent
{
    explicit Recorder(std::vector<double>& seen) : seen(seen) {}
    void update(double seconds) override { seen.push_back(seconds); }
    SceneNodeComponent* clone() const override { return new Recorder(seen); }
    std::vector<double>& seen;
};

TEST(SceneTest, TheRootIsAFreeStandingNodeNamedWorld)
{
    Scene scene("mine");
    EXPECT_EQ("mine", scene.getName());
    ASSERT_NE(nullptr, scene.getRoot());
    EXPECT_EQ("WORLD", scene.getRoot()->getNameText());
    EXPECT_EQ(nullptr, scene.getRoot()->getParent());
    EXPECT_EQ(&scene, scene.getRoot()->getOwnerScene());
}

TEST(SceneTest, RefreshTransformsUpdatesOnlyDirtySubtreesWithZeroTime)
{
    std::vector<double> clean, dirty, below;
    Scene scene("refresh");
    SceneNode* still = SceneNode::create(&scene, Name<SceneNode>("still"));
    SceneNode* moved = SceneNode::create(&scene, Name<SceneNode>("moved"));
    SceneNode* child = SceneNode::create(&scene, Name<SceneNode>("child"));
    scene.getRoot()->addChild(still);
    scene.getRoot()->addChild(moved);
    moved->addChild(child);
    still->addComponent(new Recorder(clean));
    moved->addComponent(new Recorder(dirty));
    child->addComponent(new Recorder(below));
    // The first update reaches all three recorders with 0.5 seconds.
    scene.update(0.5);

    // Moving the node marks it and its child as needing new transforms; the still node is left
    // untouched.
    moved->setPosition(Math::Vector3(7, 0, 0));
    scene.refreshTransforms(scene.getRoot());

    // The unmoved node gets no second update, while the moved node and its child are updated with
    // zero time.
    EXPECT_EQ((std::vector<double>{0.5}), clean);
    EXPECT_EQ((std::vector<double>{0.5, 0.0}), dirty);
    EXPECT_EQ((std::vector<double>{0.5, 0.0}), below);
    // The child's world position follows the parent's new x of 7.
    EXPECT_FLOAT_EQ(7.0f, child->getWorldPosition().x);
}
}
