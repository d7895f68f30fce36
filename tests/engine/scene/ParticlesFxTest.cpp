/*
 * Checks the particle start/stop effects on a node with no particle systems. A stop effect
 * finishes at its first update and removes itself, disabling its node if asked. A start-stop
 * effect keeps waiting, and copies made before any update finish at once. Each effect attaches
 * itself to the node passed to its constructor and then sits among that node's components.
 */
#include "engine/scene/ParticlesStartStopFx.h"
#include "engine/scene/ParticlesStopFx.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <memory>

// The particle services answer for a subtree without particle systems: nothing is ever alive.
namespace
{
struct ParticlesFxTest : testing::Test
{
    Scene scene{"fx"};
    SceneNode* node = nullptr;

    void SetUp() override
    {
        // The node is added under the scene root so that scene.update reaches it.
        node = SceneNode::create(&scene, Name<SceneNode>("emitter"));
        scene.getRoot()->addChild(node);
    }
};
} // namespace

TEST_F(ParticlesFxTest, StopFxWithoutParticlesFinishesAtItsFirstUpdateAndIsRemoved)
{
    for (bool disableWhenDone : {false, true})
    {
        // Re-enabled on each pass, so every pass starts from an enabled node.
        node->setEnabled(true);
        new ParticlesStopFx(node, disableWhenDone);
        ASSERT_EQ(1u, node->getComponents().size());
        scene.update(0.1);
        EXPECT_TRUE(node->getComponents().empty()) << disableWhenDone;
        EXPECT_EQ(!disableWhenDone, node->isEnabled());
    }
}

TEST_F(ParticlesFxTest, StartStopFxWaitsForParticlesThatNeverCome)
{
    new ParticlesStartStopFx(node, true);
    for (int frame = 0; frame < 5; ++frame)
        scene.update(0.1);
    EXPECT_EQ(1u, node->getComponents().size());
    EXPECT_TRUE(node->isEnabled());
}

TEST_F(ParticlesFxTest, CopiedEffectsFinishAtOnceWithoutTouchingTheCopy)
{
    new ParticlesStartStopFx(node, true);
    new ParticlesStopFx(node, true);
    // The source effect of the stop kind finishes in this frame: copy before any update.
    SceneNode* copy = node->cloneTree(&scene);
    scene.getRoot()->addChild(copy);
    ASSERT_EQ(2u, copy->getComponents().size());
    for (SceneNodeComponent* component : copy->getComponents())
        EXPECT_FALSE(component->isFinished());
    // Updating the copy alone finishes and removes both effects, and the node stays enabled even
    // though one effect asked to disable it when done.
    SceneNode::update(copy, 0.1);
    EXPECT_TRUE(copy->getComponents().empty());
    EXPECT_TRUE(copy->isEnabled());
}
