/*
 * Tests AnimationSet and its instances. It covers how an instance's time runs, stops and tells its
 * listeners, and how a set's tracks map to per-instance track instances that are rebuilt when the
 * set changes. It also covers the slot list helpers a scene node uses to hold instances, and the
 * fade builders. Listeners learn of a finish only on the update after the one that reached the
 * end, and learn of destruction instead if the instance dies first.
 */
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef boost::intrusive_ptr<AnimationSet<SceneNode>> SetPtr;
typedef boost::intrusive_ptr<AnimationSetInst<SceneNode>> InstPtr;

// Logs each notice by name in arrival order, so tests can compare whole sequences.
struct Recorder : AnimationSetCallback<SceneNode>
{
    void finished(AnimationSetInst<SceneNode>*) override { events.push_back("finished"); }
    void destroyedWhilePlaying(AnimationSetInst<SceneNode>*) override { events.push_back("destroyed"); }
    std::vector<std::string> events;
};

// A set with one position track moving x from 0 to 10 over the length.
SetPtr movingSet(const std::string& name, double length)
{
    SetPtr set(new AnimationSet<SceneNode>(name));
    addLinearPositionTrack(*set, Math::Vector3(0, 0, 0), Math::Vector3(10, 0, 0), length);
    return set;
}

// Reads the value a track instance last computed; valid only for tracks whose instance is typed
// Math::Vector3.
const Math::Vector3& heldPosition(const AnimationSetInst<SceneNode>& inst, std::size_t track)
{
    return static_cast<const AnimationTypedInst<Math::Vector3>&>(*inst.getTrackInstances()[track]).value;
}
}

TEST(AnimationSetTest, ListenersAreToldOneUpdateAfterTheEnd)
{
    struct Case
    {
        const char* what;
        double length;
        bool looped;
        bool stopByFlag;
        std::vector<int> finishedAfterUpdate;    // count of notices after each 0.4 s update
    };
    // With 0.4 s steps, a one-second set reaches its end on the third update (0.4, 0.8, then 1.2
    // held at 1.0) and is announced once, on the fourth. Clearing playing before update 1 never
    // counts as finishing. An empty set ends on its first update and is announced on the second.
    const Case cases[] = {
        {"one second, not looped", 1.0, false, false, {0, 0, 0, 1, 1, 1}},
        {"looped never finishes", 1.0, true, false, {0, 0, 0, 0, 0, 0}},
        {"stopped by clearing the flag", 1.0, false, true, {0, 0, 0, 0}},
        {"empty set", 0.0, false, false, {0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SetPtr set = c.length > 0.0 ? movingSet("timing", c.length) : SetPtr(new AnimationSet<SceneNode>("empty"));
        Recorder recorder;
        const InstPtr inst = set->createInstance(&recorder, false);
        inst->looped = c.looped;
        inst->playing = true;
        for (std::size_t i = 0; i < c.finishedAfterUpdate.size(); ++i)
        {
            if (c.stopByFlag && i == 1)
                inst->playing = false;
            inst->update(0.4);
            EXPECT_EQ(static_cast<int>(recorder.events.size()), c.finishedAfterUpdate[i]) << "after update " << i;
        }
    }
}

TEST(AnimationSetTest, RestartedWithoutRewindFinishesAgain)
{
    const SetPtr set = movingSet("again", 1.0);
    Recorder recorder;
    const InstPtr inst = set->createInstance(&recorder, false);
    inst->playing = true;
    // 1.5 s overshoots the one-second set; the time is held at its end, 1.0, and the next update
    // announces the finish.
    inst->update(1.5);
    inst->update(0.1);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_DOUBLE_EQ(inst->getTime(), 1.0);

    // Playing again without rewinding: the time is already at the end, so the next update stops it
    // at once and the one after announces a second finish.
    inst->playing = true;
    inst->update(0.1);
    EXPECT_FALSE(inst->playing);
    EXPECT_EQ(recorder.events.size(), 1u);
    inst->update(0.1);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST(AnimationSetTest, DestroyingAPlayingInstanceTellsDestroyedOnly)
{
    const SetPtr set = movingSet("destroyed", 1.0);
    Recorder recorder;
    {
        // Dropping the last reference while still playing gives destroyed and no finished.
        InstPtr playing = set->createInstance(&recorder, false);
        playing->playing = true;
        playing->update(0.2);
    }
    EXPECT_EQ(recorder.events, std::vector<std::string>{"destroyed"});

    // Stopped at its end, but gone before it could tell: it did not finish for its listeners.
    recorder.events.clear();
    {
        InstPtr ending = set->createInstance(&recorder, false);
        ending->playing = true;
        // 2.0 s takes the one-second set past its end, so its notice is still pending when the
        // scope closes.
        ending->update(2.0);
        ASSERT_TRUE(ending->isFinishPending());
    }
    EXPECT_EQ(recorder.events, std::vector<std::string>{"destroyed"});

    recorder.events.clear();
    // An instance that never played may be dropped without any notice.
    set->createInstance(&recorder, false);
    EXPECT_TRUE(recorder.events.empty());
}

TEST(AnimationSetTest, ListenerMayDropTheLastReferenceInsideFinished)
{
    struct Dropper : Recorder
    {
        void finished(AnimationSetInst<SceneNode>* inst) override
        {
            Recorder::finished(inst);
            // Releases the only owner while the instance is still inside update.
            held.reset();
        }
        InstPtr held;
    };
    const SetPtr set = movingSet("dropped", 0.5);
    Dropper dropper;
    Recorder after;
    dropper.held = set->createInstance(&dropper, false);
    // Connected after the creating listener, so it is told after the Dropper has already released
    // the instance.
    dropper.held->listeners.connect(&after);
    // Kept as a raw pointer because held is reset inside the update that uses it.
    AnimationSetInst<SceneNode>* inst = dropper.held.get();
    inst->playing = true;
    inst->update(1.0);
    inst->update(0.1);    // the instance dies inside this call, after every listener was told
    EXPECT_FALSE(dropper.held);
    EXPECT_EQ(dropper.events.size(), 1u);
    EXPECT_EQ(after.events.size(), 1u);
}

TEST(AnimationSetTest, TrackBeforeItsStartShowsTimeZeroOrWraps)
{
    SetPtr set(new AnimationSet<SceneNode>("late"));
    boost::intrusive_ptr<AnimationKeys<Math::Vector3>> track(new AnimationKeys<Math::Vector3>);
    track->setLinearInterpolation();
    track->appendKey(Math::Vector3(0, 0, 0), 0.0);
    track->appendKey(Math::Vector3(10, 0, 0), 2.0);
    // Both tracks start 1 s into the set and last 2 s, so the set's length is 1 + 2 = 3.
    ASSERT_TRUE(set->addAnimation(1.0, 0, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), track));
    ASSERT_TRUE(set->addAnimation(1.0, 0, 1.0f, true, &SceneNodePositionAnimationApplier::instance(), track));
    EXPECT_DOUBLE_EQ(set->length(), 3.0);

    const InstPtr inst = set->createInstance(nullptr, false);
    // At 0.5 s both tracks are 0.5 s before their start, and the unlooped one shows its time-zero
    // value.
    inst->setTime(0.5);
    EXPECT_EQ(heldPosition(*inst, 0).x, 0.0f);
    // Wrapped to 1.5 s of the track, with the cursor's 1 ms lead.
    EXPECT_NEAR(heldPosition(*inst, 1).x, 10.0f * 1.501f / 2.0f, 1e-4f);
}

TEST(AnimationSetTest, TracksMustGiveTheirApplierValues)
{
    SetPtr set(new AnimationSet<SceneNode>("typed"));
    boost::intrusive_ptr<AnimationKeys<float>> floats(new AnimationKeys<float>);
    boost::intrusive_ptr<AnimationKeys<Math::Vector3>> vectors(new AnimationKeys<Math::Vector3>);
    // The position applier rejects a float track and the node rotation applier rejects a Vector3
    // one. A rejected add leaves both the tracks and the version untouched.
    EXPECT_FALSE(set->addAnimation(0.0, 0, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), floats));
    EXPECT_FALSE(set->addAnimation(0.0, 0, 1.0f, false, &SceneNodeRotationAnimationApplier::instance(), vectors));
    EXPECT_TRUE(set->getTracks().empty());
    EXPECT_EQ(set->getVersion(), 0);
    // The 2d rotation applier takes floats, and this accepted add moves the version from 0 to 1.
    EXPECT_TRUE(set->addAnimation(0.0, 0, 1.0f, false, &SceneObject2dRotationApplier::instance(), floats));
    EXPECT_EQ(set->getVersion(), 1);
}

TEST(AnimationSetTest, AddingATrackWhilePlayingRebuildsTheTrackInstances)
{
    const SetPtr set = movingSet("growing", 2.0);
    const InstPtr inst = set->createInstance(nullptr, false);
    inst->playing = true;
    inst->update(1.0);
    ASSERT_EQ(inst->getTrackInstances().size(), 1u);

    // The set gains a track while an instance is playing it; the next update rebuilds that
    // instance's track instances.
    addLinearPositionTrack(*set, Math::Vector3(0, 5, 0), Math::Vector3(0, 5, 0), 1.0);
    inst->update(0.5);
    ASSERT_EQ(inst->getTrackInstances().size(), 2u);
    EXPECT_EQ(heldPosition(*inst, 1).y, 5.0f);
    // The old track kept its time through the rebuild: 1.5 s plus the 1 ms lead, into a 2 s move
    // of 10, gives about 7.505.
    EXPECT_NEAR(heldPosition(*inst, 0).x, 10.0f * 1.501f / 2.0f, 1e-4f);
}

TEST(AnimationSetTest, AssignReplacesContentAndForcesARebuild)
{
    const SetPtr cached = movingSet("reloaded", 1.0);
    const InstPtr inst = cached->createInstance(nullptr, false);
    SetPtr fresh(new AnimationSet<SceneNode>("reloaded"));
    boost::intrusive_ptr<AnimationKeys<float>> turn(new AnimationKeys<float>);
    fresh->addAnimation(0.0, 0, 1.0f, false, &SceneObject2dRotationApplier::instance(), turn);
    fresh->looped = true;

    // assign takes over fresh's looped flag and tracks, and the version leaves the 1 set by
    // movingSet's single add.
    cached->assign(*fresh);
    EXPECT_TRUE(cached->looped);
    EXPECT_EQ(cached->getTracks().size(), 1u);
    EXPECT_NE(cached->getVersion(), 1);
    inst->updateTrackInstances();
    // The old vector track's instance is gone: the new float track has its own.
    EXPECT_NE(dynamic_cast<AnimationTypedInst<float>*>(inst->getTrackInstances()[0].get()), nullptr);
}

TEST(AnimationSetTest, SlotOperations)
{
    std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "slots"));
    AnimationSetSlotList& slots = node->getAnimationSetSlots();
    const SetPtr walk = movingSet("/sets/walk", 1.0);
    const SetPtr jump = movingSet("/sets/jump", 1.0);
    jump->looped = true;
    addAnimationSetInst(slots, walk->createInstance(nullptr, false), 1.0f);
    addAnimationSetInst(slots, jump->createInstance(nullptr, false), 0.5f);

    // A name with no slot returns false and starts nothing.
    EXPECT_FALSE(startAnimationSetInst(slots, "/sets/run", true));
    EXPECT_FALSE(slots[0].instance->playing);
    // Starting by name returns the count of slots started and sets looped and forward from its two
    // flags.
    EXPECT_EQ(node->startAnimationSet("/sets/walk", true, false), 1u);
    EXPECT_TRUE(slots[0].instance->playing);
    EXPECT_TRUE(slots[0].instance->looped);
    EXPECT_FALSE(slots[0].instance->forward);
    EXPECT_EQ(findAnimationSetSlot(slots, jump.get()), &slots[1]);

    // The clone gets new instances of the same sets. Its walk instance is not playing although the
    // original is, and the jump slot stays looped with weight 0.5.
    std::unique_ptr<SceneNode> copy(node->cloneTree(nullptr));
    const AnimationSetSlotList& copied = copy->getAnimationSetSlots();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_NE(copied[0].instance, slots[0].instance);
    EXPECT_EQ(&copied[0].instance->getSet(), walk.get());
    EXPECT_FALSE(copied[0].instance->playing);
    EXPECT_TRUE(copied[1].instance->looped);
    EXPECT_EQ(copied[1].weight, 0.5f);

    // Removal only marks the slot: the list keeps both entries but finding by name fails. The next
    // updateTransform drops the slot.
    removeAnimationSetSlot(slots, walk.get());
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(findAnimationSetInst(slots, "/sets/walk"), nullptr);
    node->updateTransform(0.1);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(&slots[0].instance->getSet(), jump.get());
}

TEST(AnimationSetTest, FadeInTrackHoldsThenRises)
{
    SetPtr set(new AnimationSet<SceneNode>("fade"));
    // The length is 2.0 + 1.0 = 3.0, and false as the third argument gives the recursive alpha
    // applier.
    addFadeInTrack(*set, 2.0, false, 0.25f, 1.0);
    ASSERT_EQ(set->getTracks().size(), 1u);
    EXPECT_EQ(set->getTracks()[0].applier, &SceneNodeRecursiveAlphaApplier::instance());
    EXPECT_DOUBLE_EQ(set->length(), 3.0);
    const auto& keys = static_cast<const AnimationKeys<float>&>(*set->getTracks()[0].animation).getKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].value, 0.25f);
    EXPECT_EQ(keys[2].value, 1.0f);

    SetPtr quick(new AnimationSet<SceneNode>("quick"));
    // A zero last argument builds two keys instead of three.
    addFadeInTrack(*quick, 2.0, true, 0.0f, 0.0);
    EXPECT_EQ(static_cast<const AnimationKeys<float>&>(*quick->getTracks()[0].animation).getKeys().size(), 2u);
}

TEST(AnimationSetTest, FadeOutTrackHoldsThenFallsToZero)
{
    SetPtr set(new AnimationSet<SceneNode>("fade"));
    // The second key holds alpha 1.0 for 0.5 s, then the third falls to 0, giving a length of 0.5
    // + 1.0 = 1.5. true here selects the 2d alpha applier.
    addFadeOutTrack(*set, 1.0, true, 1.0f, 0.5);
    ASSERT_EQ(set->getTracks().size(), 1u);
    EXPECT_EQ(set->getTracks()[0].applier, &SceneObject2dAlphaApplier::instance());
    const auto& keys = static_cast<const AnimationKeys<float>&>(*set->getTracks()[0].animation).getKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].value, 1.0f);
    EXPECT_EQ(keys[1].value, 1.0f);
    EXPECT_DOUBLE_EQ(keys[1].duration, 0.5);
    EXPECT_EQ(keys[2].value, 0.0f);
    EXPECT_DOUBLE_EQ(set->length(), 1.5);

    SetPtr quick(new AnimationSet<SceneNode>("quick"));
    // With false the recursive alpha applier is used, and a zero hold leaves two keys.
    addFadeOutTrack(*quick, 1.0, false, 1.0f, 0.0);
    EXPECT_EQ(quick->getTracks()[0].applier, &SceneNodeRecursiveAlphaApplier::instance());
    EXPECT_EQ(static_cast<const AnimationKeys<float>&>(*quick->getTracks()[0].animation).getKeys().size(), 2u);
}
