/*
 * Exercises weighted blending in AnimationMixerTyped and how scene node updates apply animation
 * sets through their appliers. Pushed values are folded into one result, with at most twenty per
 * mixer. On a node, priority 0 tracks set the plain transform, while higher priorities fill a
 * delta that adds to it in world space. Slots decide separately whether a set is applied (active)
 * and whether its time runs (playing).
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationMixer.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
typedef boost::intrusive_ptr<AnimationSet<SceneNode>> SetPtr;

boost::intrusive_ptr<AnimationInst> floatInstance(float value)
{
    return boost::intrusive_ptr<AnimationConstant<float>>(new AnimationConstant<float>(value))->createInstance();
}

boost::intrusive_ptr<Animation> constant(const Math::Vector3& value)
{
    return new AnimationConstant<Math::Vector3>(value);
}

boost::intrusive_ptr<Animation> constant(float value)
{
    return new AnimationConstant<float>(value);
}
}

TEST(AnimationMixerTest, BlendMovesByTheWeightGatheredSoFar)
{
    struct Case
    {
        std::vector<float> weights;
        std::vector<float> values;
        float expected;
    };
    // Each step moves the result toward the new value by gathered / (gathered + weight), where
    // gathered is the weight already pushed. For weights 1 then 3 and values 0 then 10: start at 0
    // with 1 gathered, then move 1/4 of the way to 10, giving 2.5, not the weighted average 7.5. A
    // lone value comes back as is, whatever its weight.
    const Case cases[] = {
        {{5.0f}, {3.0f}, 3.0f},
        {{1.0f, 1.0f}, {0.0f, 10.0f}, 5.0f},
        {{1.0f, 3.0f}, {0.0f, 10.0f}, 2.5f},
        {{3.0f, 1.0f}, {0.0f, 10.0f}, 7.5f},
        {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 12.0f}, 8.0f},
        {{1.0f, 1.0f, 1.0f}, {12.0f, 0.0f, 0.0f}, 2.0f},
        // Equal weights keep their push order whatever their place in the list.
        {{2.0f, 1.0f, 2.0f}, {12.0f, 0.0f, 0.0f}, 1.6f},
        // Weights that sum to 0 leave the first value.
        {{0.0f, 0.0f}, {4.0f, 9.0f}, 4.0f},
    };
    AnimationMixerTyped<float> mixer;
    for (const Case& c : cases)
    {
        // Clearing between cases keeps earlier values out of the blend and away from the
        // twenty-value cap.
        mixer.clear();
        // push is given a reference, so held keeps every instance alive until blend has read it.
        std::vector<boost::intrusive_ptr<AnimationInst>> held;
        for (std::size_t i = 0; i < c.values.size(); ++i)
        {
            held.push_back(floatInstance(c.values[i]));
            mixer.push(c.weights[i], *held.back());
        }
        EXPECT_FLOAT_EQ(mixer.blend(), c.expected) << "case with " << c.values.size() << " values, first " << c.values[0];
    }
}

TEST(AnimationMixerTest, ValuesBeyondTwentyAreIgnored)
{
    AnimationMixerTyped<float> mixer;
    const auto zero = floatInstance(0.0f);
    const auto big = floatInstance(1000.0f);
    for (int i = 0; i < 20; ++i)
        mixer.push(1.0f, *zero);
    // The twenty-first push is dropped, so the 1000 never reaches the blend and the result stays
    // 0.
    mixer.push(1.0f, *big);
    EXPECT_EQ(mixer.size(), 20u);
    EXPECT_EQ(mixer.blend(), 0.0f);
    mixer.clear();
    EXPECT_TRUE(mixer.isEmpty());
}

TEST(AnimationMixerTest, PriorityOneAddsADeltaRebuiltEachFrame)
{
    std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "mixed"));
    SetPtr set(new AnimationSet<SceneNode>("/sets/layers"));
    set->addAnimation(0.0, 0, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), constant(Math::Vector3(5, 0, 0)));
    // Priority 1 feeds the animation position delta instead of the position, and world position
    // adds the two: (5, 0, 0) + (0, 2, 0).
    set->addAnimation(0.0, 1, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), constant(Math::Vector3(0, 2, 0)));
    addAnimationSetInst(node->getAnimationSetSlots(), set->createInstance(nullptr, false), 1.0f);

    // Three identical frames show that the delta is rebuilt each update instead of piling up to
    // (0, 6, 0).
    for (int frame = 0; frame < 3; ++frame)
    {
        SceneNode::update(node.get(), 0.1);
        EXPECT_EQ(node->getPosition(), Math::Vector3(5, 0, 0));
        EXPECT_EQ(node->getAnimationPositionDelta(), Math::Vector3(0, 2, 0));
        EXPECT_EQ(node->getWorldPosition(), Math::Vector3(5, 2, 0));
    }
}

TEST(AnimationMixerTest, ActiveSlotsApplyWithoutPlayingAndInactiveOnesDoNot)
{
    std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "idle"));
    SetPtr first(new AnimationSet<SceneNode>("/sets/first"));
    addLinearPositionTrack(*first, Math::Vector3(1, 1, 1), Math::Vector3(5, 5, 5), 1.0);
    SetPtr second(new AnimationSet<SceneNode>("/sets/second"));
    addLinearPositionTrack(*second, Math::Vector3(9, 9, 9), Math::Vector3(9, 9, 9), 1.0);
    AnimationSetSlotList& slots = node->getAnimationSetSlots();
    addAnimationSetInst(slots, first->createInstance(nullptr, false), 1.0f);
    addAnimationSetInst(slots, second->createInstance(nullptr, false), 1.0f);
    // Slot 1 is switched off but playing, while slot 0 is active but never started.
    slots[1].active = false;
    slots[1].instance->playing = true;

    SceneNode::update(node.get(), 0.1);
    // Slot 0 applies its start value because its time did not move, and slot 1's (9, 9, 9) never
    // reaches the node.
    EXPECT_EQ(node->getPosition(), Math::Vector3(1, 1, 1));
    // An inactive slot is not applied but still advances.
    EXPECT_DOUBLE_EQ(slots[1].instance->getTime(), 0.1);

    slots[0].active = false;
    // With no slot active, a position set by hand survives the update.
    node->setPosition(Math::Vector3(3, 3, 3));
    SceneNode::update(node.get(), 0.1);
    EXPECT_EQ(node->getPosition(), Math::Vector3(3, 3, 3));
}

TEST(AnimationMixerTest, EnabledNeedsAValueAboveZero)
{
    const struct
    {
        float value;
        bool enabled;
    } cases[] = {{0.5f, true}, {0.0f, false}, {-1.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases)
    {
        std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "switch"));
        // Starting from the opposite state makes each case show the applier changing it; NaN fails
        // the above-zero test just like 0 and -1.
        node->setEnabled(!c.enabled);
        SceneObject2dEnabledApplier::instance().apply(*node, c.value, true);
        EXPECT_EQ(node->isEnabled(), c.enabled) << c.value;
    }
}

TEST(AnimationMixerTest, RelativeRotationComposesOntoTheDelta)
{
    std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "turn"));
    SetPtr set(new AnimationSet<SceneNode>("/sets/turn"));
    set->addAnimation(0.0, 0, 1.0f, false, &SceneObject2dRotationApplier::instance(), constant(90.0f));
    // Values are degrees: 90 gives a quaternion about z with z = w = sin(45°), and the priority 2
    // track's -90 lands in the rotation delta.
    set->addAnimation(0.0, 2, 1.0f, false, &SceneObject2dRotationApplier::instance(), constant(-90.0f));
    addAnimationSetInst(node->getAnimationSetSlots(), set->createInstance(nullptr, false), 1.0f);
    SceneNode::update(node.get(), 0.1);

    const float s = std::sin(3.14159265f / 4.0f);
    EXPECT_NEAR(node->getRotation().z, s, 1e-6f);
    EXPECT_NEAR(node->getRotation().w, s, 1e-6f);
    EXPECT_NEAR(node->getAnimationRotationDelta().z, -s, 1e-6f);
    // The two cancel in the world rotation.
    EXPECT_NEAR(node->getWorldRotation().z, 0.0f, 1e-6f);
    EXPECT_NEAR(node->getWorldRotation().w, 1.0f, 1e-6f);
}
