/*
 * Tests AnimationFx, an effect that plays an animation set on a scene node in a slot of its own.
 * When the set ends, it tells its callback once, removes its slot and deletes itself; deleting the
 * node also ends it with one notice. The tests create effects with new and never delete them;
 * CountedFx counts live instances so each test can see that the effect freed itself. The fixture
 * installs its own AnimationSetMan as the global manager and puts a fresh node under the scene
 * root, and frames advances the scene in steps of 0.1 s.
 */
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include "support/MountedTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Listener : AnimationFxCallback
{
    // Only the number of calls is checked, because the recorded pointers refer to effects that
    // have already deleted themselves.
    std::vector<AnimationFx*> calls;
    void finished(AnimationFx* effect) override { calls.push_back(effect); }
};

// Counts the effects alive, which delete themselves.
struct CountedFx : AnimationFx
{
    // Reset in SetUp; the constructors raise it and the destructor lowers it, so 0 means every
    // effect has freed itself.
    static int alive;
    CountedFx(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set, SceneNode* node, AnimationFxCallback* listener)
        : AnimationFx(set, node, listener)
    {
        ++alive;
    }
    CountedFx(SceneNode* node, AnimationFxCallback* listener) : AnimationFx(node, listener) { ++alive; }
    ~CountedFx() override { --alive; }
};
int CountedFx::alive = 0;

struct AnimationFxTest : testing::Test
{
    MountedTree tree{{MW_TEST_DATA_DIR "/scene"}};
    std::unique_ptr<AnimationSetMan> sets{new AnimationSetMan};
    // Captured when the fixture is built, before SetUp replaces the global, so TearDown can
    // restore it.
    AnimationSetMan* previousSets = animationSetMan;
    Scene scene{"fx"};
    SceneNode* node = nullptr;
    Listener listener;

    void SetUp() override
    {
        CountedFx::alive = 0;
        animationSetMan = sets.get();
        node = SceneNode::create(&scene, Name<SceneNode>("doll"));
        scene.getRoot()->addChild(node);
    }
    void TearDown() override { animationSetMan = previousSets; }

    // Without tracks a set is over as soon as it starts.
    static boost::intrusive_ptr<AnimationSet<SceneNode>> makeSet(bool looped)
    {
        boost::intrusive_ptr<AnimationSet<SceneNode>> set(new AnimationSet<SceneNode>("fxset"));
        set->looped = looped;
        return set;
    }

    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            scene.update(0.1);
    }
};
} // namespace

TEST_F(AnimationFxTest, OneShotSetNotifiesOnceRemovesItsSlotAndFreesTheEffect)
{
    // The pointer is not kept because the effect deletes itself once its set ends.
    new CountedFx(makeSet(false), node, &listener);
    ASSERT_EQ(1u, node->getAnimationSetSlots().size());
    EXPECT_TRUE(node->getAnimationSetSlots()[0].instance->playing);
    EXPECT_EQ(1, CountedFx::alive);
    // A set without tracks ends on its first update, yet five frames still give only one notice.
    frames(5);
    EXPECT_EQ(1u, listener.calls.size());
    EXPECT_TRUE(node->getAnimationSetSlots().empty());
    EXPECT_EQ(0, CountedFx::alive);
}

TEST_F(AnimationFxTest, EffectsEndingInOneFrameAreAllTold)
{
    Listener other;
    new CountedFx(makeSet(false), node, &listener);
    // Both effects end in the same frame; each is told through its own listener and each removes
    // its own slot.
    new CountedFx(makeSet(false), node, &other);
    frames(3);
    EXPECT_EQ(1u, listener.calls.size());
    EXPECT_EQ(1u, other.calls.size());
    EXPECT_TRUE(node->getAnimationSetSlots().empty());
    EXPECT_EQ(0, CountedFx::alive);
}

TEST_F(AnimationFxTest, DeletingTheNodeEndsTheEffect)
{
    struct Case
    {
        bool looped;
        int framesBefore;
    };
    // A looped set that plays on; a one-shot set deleted before its first frame; a one-shot set
    // that has reached its end but whose finish notice is still due.
    const Case cases[] = {{true, 5}, {false, 0}, {false, 1}};
    for (const Case& c : cases)
    {
        listener.calls.clear();
        new CountedFx(makeSet(c.looped), node, &listener);
        frames(c.framesBefore);
        EXPECT_TRUE(listener.calls.empty()) << c.looped << c.framesBefore;
        // markForDeletion takes effect on the next update, which must end the effect whether the
        // set is still playing or its finish notice is still due.
        node->markForDeletion();
        scene.update(0.1);
        EXPECT_EQ(1u, listener.calls.size()) << c.looped << c.framesBefore;
        EXPECT_EQ(0, CountedFx::alive) << c.looped << c.framesBefore;
        // The old node is gone, so a new one takes its place for the next case.
        node = SceneNode::create(&scene, Name<SceneNode>("doll"));
        scene.getRoot()->addChild(node);
    }
}

TEST_F(AnimationFxTest, WithoutASetFileTheDefaultSetPlaysOnce)
{
    // Without a set the effect plays the manager's default resource, and a null listener is
    // allowed.
    new CountedFx(node, nullptr);
    ASSERT_EQ(1u, node->getAnimationSetSlots().size());
    EXPECT_EQ(sets->getDefaultResource(), &node->getAnimationSetSlots()[0].instance->getSet());
    frames(3);
    EXPECT_EQ(0, CountedFx::alive);
}

TEST_F(AnimationFxTest, AnEffectOnANodeThatHoldsTheSetAlreadyPlaysItsOwnSlot)
{
    // The node already holds a stopped slot of the same set (as a layout gives it): the effect plays and
    // removes only its own slot and leaves the other as it was.
    const boost::intrusive_ptr<AnimationSet<SceneNode>> set = makeSet(false);
    const boost::intrusive_ptr<AnimationSetInst<SceneNode>> held(new AnimationSetInst<SceneNode>(set));
    // Weight 1.0; the slot is then made inactive and its instance stopped, as a slot a layout
    // leaves idle would be.
    addAnimationSetInst(node->getAnimationSetSlots(), held, 1.0f);
    node->getAnimationSetSlots()[0].active = false;
    held->playing = false;

    // The effect adds a second slot instead of reusing the held instance of the same set.
    new CountedFx(set, node, &listener);
    ASSERT_EQ(2u, node->getAnimationSetSlots().size());
    EXPECT_FALSE(held->playing);
    EXPECT_TRUE(node->getAnimationSetSlots()[1].instance->playing);
    frames(3);
    EXPECT_EQ(1u, listener.calls.size());
    EXPECT_EQ(0, CountedFx::alive);
    ASSERT_EQ(1u, node->getAnimationSetSlots().size());
    // The remaining slot is the held one, still inactive and stopped, so the effect touched only
    // its own.
    EXPECT_EQ(held, node->getAnimationSetSlots()[0].instance);
    EXPECT_FALSE(node->getAnimationSetSlots()[0].active);
    EXPECT_FALSE(held->playing);
}
