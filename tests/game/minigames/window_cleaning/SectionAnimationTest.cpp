/*
 * Checks that playSectionAnimation plays a named animation set on a scene node in a slot of its
 * own and tells the listener once when it ends. A path with no set falls back to the default set.
 * The fixture swaps the global animation managers for fresh ones over the mounted sample resources
 * in SetUp and restores the old ones in TearDown. The section node hangs from the scene root, so
 * scene.update drives its slots, and playOut steps the scene until the listener hears the end.
 */
#include "game/minigames/window_cleaning/SectionAnimation.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetCallback.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include "support/DrawRig.h"
#include "support/MountedTree.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;

// Counts finished notices so a test can tell none, one or a repeated notice apart.
struct Listener : AnimationSetCallback<SceneNode>
{
    int finishedCalls = 0;
    void finished(AnimationSetInst<SceneNode>*) override { ++finishedCalls; }
};

struct SectionAnimationTest : testing::Test
{
    MountedTree tree{{DrawRig::sampleResources()}};
    std::unique_ptr<AnimationMan> animations{new AnimationMan};
    // The old global is captured when the fixture is built, before SetUp replaces it, so TearDown
    // can put it back.
    AnimationMan* previousAnimations = animationMan;
    std::unique_ptr<AnimationSetMan> sets{new AnimationSetMan};
    AnimationSetMan* previousSets = animationSetMan;
    Scene scene{"window"};
    SceneNode* section = nullptr;
    Listener listener;

    void SetUp() override
    {
        animationMan = animations.get();
        animationSetMan = sets.get();
        // The section hangs from the root so scene updates reach its animation slots.
        section = SceneNode::create(&scene, Name<SceneNode>("grease_0_0"));
        scene.getRoot()->addChild(section);
    }
    void TearDown() override
    {
        animationSetMan = previousSets;
        animationMan = previousAnimations;
    }

    // Updates until the listener heard the end, at most the seconds given; the seconds it took.
    double playOut(double seconds)
    {
        // Steps in 0.05 s updates and checks the listener before each one, so the result is a
        // multiple of 0.05; an end heard on the 13th update gives about 0.65.
        double elapsed = 0.0;
        while (listener.finishedCalls == 0 && elapsed < seconds)
        {
            scene.update(0.05);
            elapsed += 0.05;
        }
        return elapsed;
    }
};

TEST_F(SectionAnimationTest, TheGreaseFadesOnceInItsOwnSlotWhichTheFinishRemoves)
{
    for (const char* path : {WindowCleaning::greaseDisappearSet, WindowCleaning::greaseReappearSet})
    {
        listener.finishedCalls = 0;
        const boost::intrusive_ptr<AnimationSet<SceneNode>> set =
            WindowCleaning::playSectionAnimation(*section, path, &listener);
        ASSERT_TRUE(set) << path;
        // A set other than the default shows the path exists in the sample resources.
        EXPECT_NE(animationSetMan->getDefaultResource(), set) << path << " is in the sample";
        AnimationSetSlot* slot = findAnimationSetSlot(section->getAnimationSetSlots(), set.get());
        ASSERT_NE(nullptr, slot) << path;
        EXPECT_TRUE(slot->active);
        EXPECT_FLOAT_EQ(1.0f, slot->weight);
        EXPECT_TRUE(slot->instance->playing);
        EXPECT_TRUE(slot->instance->forward);
        EXPECT_FALSE(slot->instance->looped) << "as the set defines it";

        // Between 0.5 and 0.8 s means roughly eleven to fifteen updates before the notice.
        const double took = playOut(2.0);
        EXPECT_EQ(1, listener.finishedCalls) << path;
        EXPECT_GT(took, 0.5) << path << " fades in about 0.6 s";
        EXPECT_LT(took, 0.8) << path;

        // After the slot is removed and one more update runs, the node has no slots and the
        // listener is not told again.
        removeAnimationSetSlot(section->getAnimationSetSlots(), set.get());
        scene.update(0.05);
        EXPECT_EQ(nullptr, findAnimationSetSlot(section->getAnimationSetSlots(), set.get()));
        EXPECT_TRUE(section->getAnimationSetSlots().empty());
        EXPECT_EQ(1, listener.finishedCalls) << "told once";
    }
}

TEST_F(SectionAnimationTest, AMissingSetPlaysTheDefaultWhichEndsAtOnce)
{
    const boost::intrusive_ptr<AnimationSet<SceneNode>> set =
        WindowCleaning::playSectionAnimation(*section, "/minigames/window_cleaning/none", &listener);
    EXPECT_EQ(animationSetMan->getDefaultResource(), set);
    // At most 0.11 s allows only two 0.05 s updates: one in which the default set ends, and one in
    // which the notice arrives.
    EXPECT_LE(playOut(1.0), 0.11) << "two updates: the end, then the notice";
    EXPECT_EQ(1, listener.finishedCalls);
}

TEST_F(SectionAnimationTest, AListenerDestroyedWhileItsSetPlaysIsNeverTold)
{
    {
        Listener gone;
        WindowCleaning::playSectionAnimation(*section, WindowCleaning::greaseDisappearSet, &gone);
        // gone is destroyed after this one update, while its set still plays.
        scene.update(0.05);
    }
    // Thirty more updates run the grease set past its end; the destroyed listener must not be
    // called.
    for (int frame = 0; frame < 30; ++frame)
        scene.update(0.05);
    EXPECT_EQ(1u, section->getAnimationSetSlots().size()) << "the slot stays until someone removes it";
}
}
