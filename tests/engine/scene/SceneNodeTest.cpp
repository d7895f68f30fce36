/*
 * Exercises scene nodes through a Scene: world transforms built from the parent chain, animation
 * deltas, lookup by name and instance, deep copies into another scene, deferred deletion and the
 * order of steps inside scene.update. Probe records what a node does to its components. It records
 * update times, transform notices and the size of the copy list it was remapped with, and it can
 * run test code in the middle of an update. The fixture owns the scene and the counters the probes
 * write to. Most tests build a small tree under the root, call scene.update and then inspect the
 * results.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneNodeComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
const float pi = 3.14159265f;

// Converts degrees to radians for a rotation about the z axis, so that 90 gives a quarter turn.
Math::Quaternion aboutZ(float degrees)
{
    return Math::Quaternion::fromAxisAngle(Math::Vector3(0, 0, 1), degrees * pi / 180.0f);
}

// Matrices are compared row by row: in these tests each of the first three rows holds the image of
// a local axis and row 3 holds the translation.
void expectRow(const Math::Matrix44& m, int row, float x, float y, float z, float w)
{
    EXPECT_NEAR(x, m.m[row][0], 1e-5f) << "row " << row;
    EXPECT_NEAR(y, m.m[row][1], 1e-5f) << "row " << row;
    EXPECT_NEAR(z, m.m[row][2], 1e-5f) << "row " << row;
    EXPECT_NEAR(w, m.m[row][3], 1e-5f) << "row " << row;
}

void expectNear(const Math::Vector3& expected, const Math::Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Counts what the node does with it; optional code runs inside its update.
struct Probe : SceneNodeComponent
{
    // Both pointers may be null, in which case nothing is counted.
    explicit Probe(std::vector<double>* updates = nullptr, int* alive = nullptr) : updates(updates), alive(alive)
    {
        if (alive)
            ++*alive;
    }
    // Counted like any other instance, so that clones made by cloneTree show up in the live count.
    Probe(const Probe& other) : SceneNodeComponent(other), updates(other.updates), alive(other.alive)
    {
        if (alive)
            ++*alive;
    }
    ~Probe() override
    {
        if (alive)
            --*alive;
    }
    void update(double seconds) override
    {
        if (updates)
            updates->push_back(seconds);
        if (onUpdate)
            onUpdate();
    }
    // Counts how often the node told this component that its world transform changed.
    void onTransformUpdated() override { ++transformNotices; }
    // Stores only the length of the list, which is all the tests compare.
    void remapReferences(const SceneNodeCopyList& copies) override { remappedWith = copies.size(); }
    SceneNodeComponent* clone() const override { return new Probe(*this); }

    std::vector<double>* updates;
    int* alive;
    std::function<void()> onUpdate;
    int transformNotices = 0;
    std::size_t remappedWith = 0;
};

// A node class that records the copy list it was remapped with.
struct RemapNode : SceneNode
{
    RemapNode(Scene* scene, const Name<SceneNode>& name) : SceneNode(scene, name) {}
    // Used by clone so that a copy keeps the derived type, which lets the test recover it with
    // dynamic_cast.
    RemapNode(Scene* scene, const RemapNode& source) : SceneNode(scene, source) {}
    SceneNode* clone(Scene* target) const override { return new RemapNode(target, *this); }
    void remapReferences(const SceneNodeCopyList& copies) override { seen = copies; }
    SceneNodeCopyList seen;
};

struct SceneNodeTest : ::testing::Test
{
    // Declared before the scene, so that they outlive the components the scene deletes.
    int alive = 0;
    std::vector<double> updates;
    Scene scene{"test"};
    // Taken after the scene is built, because members are initialised in the order they are
    // declared.
    SceneNode* root = scene.getRoot();

    SceneNode* add(SceneNode* parent, const char* name)
    {
        // The node is attached under the given parent, so the scene will delete it along with the
        // tree.
        SceneNode* node = SceneNode::create(&scene, Name<SceneNode>(name));
        parent->addChild(node);
        return node;
    }
};

TEST_F(SceneNodeTest, ChildOfARotatedParentGetsItsWorldTransformByHand)
{
    SceneNode* parent = add(root, "parent");
    SceneNode* child = add(parent, "child");
    parent->setPosition(Math::Vector3(10, 20, 30));
    parent->setRotation(aboutZ(90));
    child->setPosition(Math::Vector3(1, 2, 3));
    child->setRotation(aboutZ(90));

    scene.update(0.1);

    // The parent's x axis points along world y: local (1, 2, 3) lands at (10 - 2, 20 + 1, 30 + 3).
    expectNear(Math::Vector3(8, 21, 33), child->getWorldPosition());
    // Row 0 is the parent's x axis turned a quarter turn, landing on world y; row 1, the y axis,
    // lands on world -x.
    const Math::Matrix44& p = parent->getWorldMatrix();
    expectRow(p, 0, 0, 1, 0, 0);
    expectRow(p, 1, -1, 0, 0, 0);
    expectRow(p, 2, 0, 0, 1, 0);
    expectRow(p, 3, 10, 20, 30, 1);
    // Two quarter turns: the child's x axis points along world -x.
    const Math::Matrix44& c = child->getWorldMatrix();
    expectRow(c, 0, -1, 0, 0, 0);
    expectRow(c, 1, 0, -1, 0, 0);
    expectRow(c, 2, 0, 0, 1, 0);
    expectRow(c, 3, 8, 21, 33, 1);
}

TEST_F(SceneNodeTest, TheRootsOwnTransformNeverReachesItsChildren)
{
    SceneNode* child = add(root, "child");
    root->setPosition(Math::Vector3(100, 100, 0));
    root->setRotation(aboutZ(45));
    child->setPosition(Math::Vector3(1, 2, 3));

    // World values here equal the local ones: the root's own position and its 45 degree turn are
    // both ignored.
    scene.update(0.0);

    expectNear(Math::Vector3(1, 2, 3), child->getWorldPosition());
    EXPECT_EQ(Math::Quaternion(), child->getWorldRotation());
}

TEST_F(SceneNodeTest, MovingAParentUpdatesItsWholeSubtreeInOnePass)
{
    SceneNode* parent = add(root, "parent");
    SceneNode* child = add(parent, "child");
    SceneNode* grandchild = add(child, "grandchild");
    grandchild->setPosition(Math::Vector3(0, 1, 0));
    // The first update clears the dirty flags, so the second one is caused only by the move of the
    // parent.
    scene.update(0.0);
    EXPECT_FALSE(grandchild->isTransformDirty());

    parent->setPosition(Math::Vector3(5, 0, 0));
    // One update is enough for the grandchild, two levels down, to pick up the new offset: 5 + 0
    // and 0 + 1.
    scene.update(0.0);

    expectNear(Math::Vector3(5, 1, 0), grandchild->getWorldPosition());
    EXPECT_FALSE(child->isTransformDirty());
    EXPECT_FALSE(grandchild->isTransformDirty());
}

TEST_F(SceneNodeTest, AnAnimationDeltaAppliesForOneFrameAndForcesOneMoreRecomputation)
{
    SceneNode* node = add(root, "node");
    Probe* probe = new Probe;
    node->addComponent(probe);
    node->setPosition(Math::Vector3(1, 0, 0));
    // Setting the position makes the node dirty, so the first update sends one transform notice.
    scene.update(0.0);
    EXPECT_EQ(1, probe->transformNotices);

    // An animation writes its delta into a clean node during the frame, before the transform step.
    probe->onUpdate = [node] {
        node->setAnimationPositionDelta(Math::Vector3(0, 5, 0));
        node->setAnimationRotationDelta(aboutZ(90));
    };
    // Inside scene.update the transform step runs before the component step, so the delta written
    // here misses this frame.
    scene.update(0.0);
    EXPECT_EQ(1, probe->transformNotices) << "the delta arrived after this frame's transform step";
    probe->onUpdate = nullptr;

    // The pending delta makes the node count as changed. Yet the world position stays at (1, 0, 0)
    // and the rotation stays at identity, so the delta never adds to the result.
    scene.update(0.0);
    EXPECT_EQ(2, probe->transformNotices) << "a pending delta makes the node recompute";
    expectNear(Math::Vector3(1, 0, 0), node->getWorldPosition());
    EXPECT_EQ(Math::Quaternion(), node->getWorldRotation()) << "the delta was reset before it was used";

    scene.update(0.0);
    EXPECT_EQ(2, probe->transformNotices) << "a clean node without delta does not recompute";
}

TEST_F(SceneNodeTest, FindsByNameWithAnyOrAnExactInstance)
{
    SceneNode* a = add(root, "find_a");
    SceneNode* b = add(a, "find_b");
    SceneNode* secondA = add(b, "find_a");
    SceneNode* thirdA = add(root, "find_a");

    // The search goes depth first and checks a node before its children, so a is found before
    // secondA, and secondA before thirdA.
    EXPECT_EQ(a, root->findChild(Name<SceneNode>("find_a")));
    EXPECT_EQ(a, a->findChild(Name<SceneNode>("find_a"))) << "the starting node comes first";
    EXPECT_EQ(secondA, b->findChild(Name<SceneNode>("find_a")));
    EXPECT_EQ(thirdA, root->findChild(thirdA->getName()));
    // A name with an instance number matches only that one node, while a plain name matches any
    // instance.
    EXPECT_EQ(secondA, root->findChild(Name<SceneNode>("find_a").withInstance(secondA->getName().instance)));
    // b's search covers only b and its subtree, so its ancestor a is not found.
    EXPECT_EQ(nullptr, b->findChild(a->getName()));
    EXPECT_EQ(nullptr, root->findChild(Name<SceneNode>("find_missing")));

    std::vector<SceneNode*> all;
    // findAll appends its matches in the same pre-order as findChild: a, then a's descendant
    // secondA, then thirdA.
    root->findAll(Name<SceneNode>("find_a"), all);
    EXPECT_EQ((std::vector<SceneNode*>{a, secondA, thirdA}), all);
    all.clear();
    root->findAll(thirdA->getName(), all);
    EXPECT_EQ((std::vector<SceneNode*>{thirdA}), all);
}

TEST_F(SceneNodeTest, InstanceNumbersCountEveryNodeOfTheNameFromZero)
{
    const Name<SceneNode> name("numbered_once");
    SceneNode* first = add(root, "numbered_once");
    SceneNode* second = add(root, "numbered_once");
    // Nodes keep the index of their name text, and every node made with this text gets the next
    // instance number: 0, then 1.
    EXPECT_EQ(name.index, first->getName().index);
    EXPECT_EQ(0, first->getName().instance);
    EXPECT_EQ(1, second->getName().instance);
    // The text comes back without the instance number.
    EXPECT_EQ("numbered_once", second->getNameText());
}

TEST_F(SceneNodeTest, CloneTreeCopiesTheSubtreeWithNewInstancesAndRemapsReferences)
{
    Scene target("target");
    RemapNode* top = new RemapNode(&scene, Name<SceneNode>("clone_top"));
    root->addChild(top);
    top->setPosition(Math::Vector3(3, 4, 5));
    Probe* probe = new Probe(nullptr, &alive);
    top->addComponent(probe);
    SceneNode* hidden = add(top, "clone_hidden");
    hidden->setEnabled(false);
    SceneNode* leaf = add(hidden, "clone_leaf");
    scene.update(0.0);

    // The copy belongs to target, yet it is not attached to target's root. The test therefore has
    // to delete it itself.
    SceneNode* copy = top->cloneTree(&target);
    ASSERT_NE(nullptr, copy);

    EXPECT_EQ(nullptr, copy->getParent());
    EXPECT_EQ(&target, copy->getOwnerScene());
    // All three nodes are copied, including the disabled one and its child, which keeps its
    // enabled state.
    EXPECT_EQ(3u, copy->countNodes());
    EXPECT_EQ(top->getName().index, copy->getName().index);
    EXPECT_NE(top->getName().instance, copy->getName().instance);
    // The copy starts dirty even though the source was already updated, so its first update
    // computes its world values.
    EXPECT_TRUE(copy->isTransformDirty());
    EXPECT_EQ(Math::Vector3(3, 4, 5), copy->getPosition());
    ASSERT_EQ(1u, copy->getChildren().size());
    SceneNode* hiddenCopy = copy->getChildren()[0];
    EXPECT_EQ(copy, hiddenCopy->getParent());
    EXPECT_FALSE(hiddenCopy->isEnabled());
    EXPECT_EQ(&target, hiddenCopy->getOwnerScene());
    ASSERT_EQ(1u, hiddenCopy->getChildren().size());
    // The leaf's copy gets its own instance number, just as the top node's copy does.
    EXPECT_NE(leaf->getName(), hiddenCopy->getChildren()[0]->getName());
    EXPECT_TRUE(hiddenCopy->getChildren()[0]->isEnabled());

    // Components are cloned and attached; every copy sees the full pre-order copy list.
    ASSERT_EQ(1u, copy->getComponents().size());
    EXPECT_NE(probe, copy->getComponents()[0]);
    EXPECT_EQ(copy, copy->getComponents()[0]->getOwner());
    // One original probe plus its clone.
    EXPECT_EQ(2, alive);
    EXPECT_EQ(3u, static_cast<Probe*>(copy->getComponents()[0])->remappedWith);
    RemapNode* remapped = dynamic_cast<RemapNode*>(copy);
    ASSERT_NE(nullptr, remapped);
    // Entries pair each original with its copy in pre-order: top and the copy first, then hidden
    // and hiddenCopy, then the leaf and its copy.
    ASSERT_EQ(3u, remapped->seen.size());
    EXPECT_EQ(std::make_pair(static_cast<SceneNode*>(top), copy), remapped->seen[0]);
    EXPECT_EQ(std::make_pair(hidden, hiddenCopy), remapped->seen[1]);
    EXPECT_TRUE(copy->getAnimationSetSlots().empty());

    delete copy;
    // Deleting the copied tree deletes the cloned probe, which leaves only the original.
    EXPECT_EQ(1, alive);
}

TEST_F(SceneNodeTest, MarkedNodesGoAtTheNextUpdateAndFreeStandingOnesAtOnce)
{
    SceneNode* keep = add(root, "keep");
    SceneNode* first = add(root, "gone");
    SceneNode* second = add(root, "gone");
    SceneNode* last = add(root, "keep");
    first->addComponent(new Probe(nullptr, &alive));
    second->addComponent(new Probe(nullptr, &alive));
    add(second, "grandchild")->addComponent(new Probe(nullptr, &alive));

    first->markForDeletion();
    second->markForDeletion();
    // Marking only flags an attached node; nothing is freed yet.
    EXPECT_EQ(4u, root->getChildren().size()) << "attached nodes stay until the next update";

    scene.update(0.0);
    EXPECT_EQ((SceneNode::ChildList{keep, last}), root->getChildren());
    // The marked nodes go together with their subtrees and components: the two probes on the nodes
    // and the one on the grandchild.
    EXPECT_EQ(0, alive);

    SceneNode* loose = SceneNode::create(&scene, Name<SceneNode>("loose"));
    loose->addComponent(new Probe(nullptr, &alive));
    // A node without a parent is deleted at once with its component, so loose must not be used
    // after this call.
    loose->markForDeletion();
    EXPECT_EQ(0, alive);

    // The scene owns its root: the mark is ignored, and the next update neither frees it nor its children.
    root->addComponent(new Probe(nullptr, &alive));
    root->markForDeletion();
    EXPECT_EQ(root, scene.getRoot()) << "the root is not free-standing";
    EXPECT_FALSE(root->isMarkedForDeletion());
    scene.update(0.0);
    scene.update(0.0);
    EXPECT_EQ(root, scene.getRoot());
    EXPECT_EQ((SceneNode::ChildList{keep, last}), root->getChildren());
    // The probe added to the root is still alive.
    EXPECT_EQ(1, alive);
}

TEST_F(SceneNodeTest, FinishedComponentsAreRemovedAfterTheComponentStep)
{
    SceneNode* node = add(root, "node");
    Probe* stays = new Probe(&updates, &alive);
    Probe* done = new Probe(&updates, &alive);
    node->addComponent(stays);
    node->addComponent(done);
    // The component marks itself as finished from inside its own update.
    done->onUpdate = [done] { done->setFinished(true); };

    scene.update(0.25);

    // The finished probe is still in the list during this frame's component step; only after that
    // step is it deleted.
    EXPECT_EQ((std::vector<double>{0.25, 0.25}), updates) << "every component ran before the removal";
    EXPECT_EQ((SceneNode::ComponentList{stays}), node->getComponents());
    EXPECT_EQ(1, alive);
}

TEST_F(SceneNodeTest, ADisabledNodeIsSkippedWithItsSubtree)
{
    SceneNode* off = add(root, "off");
    // Two of the three probes are below the disabled node: one on off itself and one on its child.
    add(off, "below")->addComponent(new Probe(&updates));
    off->addComponent(new Probe(&updates));
    add(root, "on")->addComponent(new Probe(&updates));
    off->setEnabled(false);

    scene.update(0.5);

    // Only the probe under "on" ran.
    EXPECT_EQ(1u, updates.size());
}

TEST_F(SceneNodeTest, TheUpdateLoopSurvivesChildrenDetachedDuringIt)
{
    SceneNode* parent = add(root, "parent");
    SceneNode* first = add(parent, "first");
    add(parent, "second");
    add(parent, "third");
    Probe* probe = new Probe;
    first->addComponent(probe);
    // Detaching the last two children while the first child is being updated removes nodes the
    // loop has not reached yet.
    probe->onUpdate = [parent] {
        // detach returns the node it took off, which the caller then owns and deletes here.
        delete parent->getChildren().back()->detach();
        delete parent->getChildren().back()->detach();
    };

    scene.update(0.0);

    EXPECT_EQ((SceneNode::ChildList{first}), parent->getChildren());
}
}
