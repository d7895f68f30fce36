/*
 * Tests reading animation sets, both through the AnimationSetMan cache and directly with
 * readAnimationSet, along with the text replacement helper and playing a loaded set on a node. The
 * fixture mounts the data and publishes its two managers through the animationMan and
 * animationSetMan globals. Because of that, a track naming another animation by path gets the
 * object the animation manager caches. A set keeps the tracks it can use and drops the others, but
 * becomes null when a required attribute or a referenced animation is unusable.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetReader.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/anim/SceneObject2dAnimationAppliers.h"
#include "engine/scene/SceneNode.h"

#include "support/MountedTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The two managers of the program, over the test data.
class AnimationSetReaderTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the tree is mounted before either manager exists.
    AnimationSetReaderTest() : tree({MW_TEST_DATA_DIR})
    {
        animationMan = &animations;
        animationSetMan = &sets;
    }
    // Clearing the globals keeps them from pointing at members that are about to be destroyed.
    ~AnimationSetReaderTest() override
    {
        animationMan = nullptr;
        animationSetMan = nullptr;
    }

    boost::intrusive_ptr<AnimationSet<SceneNode>> read(const std::string& text)
    {
        return readAnimationSet("/anim/sets/inline", text.data(), text.size());
    }

    MountedTree tree;
    AnimationMan animations;
    AnimationSetMan sets;
};

std::string track(const std::string& attributes)
{
    return "<animation " + attributes + " type=\"const\"><const type=\"float\">1</const></animation>";
}
}

TEST_F(AnimationSetReaderTest, ReplacementRewritesTheTextBeforeReading)
{
    const auto set = sets.get("/anim/sets/move");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getName().str(), "/anim/sets/move");
    EXPECT_TRUE(set->looped);
    ASSERT_EQ(set->getTracks().size(), 2u);
    // The track holds the very object the animation manager cached for that path.
    EXPECT_EQ(set->getTracks()[0].animation, animations.get("/anim/vector"));
    EXPECT_EQ(set->getTracks()[0].applier, &SceneNodePositionAnimationApplier::instance());
    EXPECT_EQ(set->getTracks()[1].applier, &SceneObject2dAlphaApplier::instance());
    EXPECT_EQ(set->getTracks()[1].start, 0.5);
    const auto& fade = static_cast<const AnimationKeys<float>&>(*set->getTracks()[1].animation);
    EXPECT_EQ(fade.getKeys().back().value, 0.75f);
    EXPECT_DOUBLE_EQ(set->length(), 1.0);

    const auto unreplaced = sets.get("/anim/sets/unreplaced");
    ASSERT_TRUE(unreplaced);
    EXPECT_EQ(unreplaced->getTracks().size(), 1u);
    EXPECT_FALSE(unreplaced->looped);

    // A set whose replacement fails, or whose file is absent, gives null, while the default set
    // stays an empty set named default.
    EXPECT_FALSE(sets.get("/anim/sets/badreplace"));
    EXPECT_FALSE(sets.get("/anim/sets/absent"));
    ASSERT_TRUE(sets.getDefaultResource());
    EXPECT_EQ(sets.getDefaultResource()->getName().str(), "default");
    EXPECT_TRUE(sets.getDefaultResource()->getTracks().empty());
}

TEST_F(AnimationSetReaderTest, TrackAttributesAndAppliers)
{
    // looped="3" counts as looped, unlike the cyclic flag of animations, where only 1 does.
    const std::string full = "applier=\"rotationZ\" priority=\"2\" weight=\"0.5\" start=\"1.5\" looped=\"3\"";
    const auto set = read("<animation_set>" + track(full) +
        track("applier=\"wobble\" priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\"") +
        // Rotations are quaternions, which files cannot hold: the track is dropped.
        track("applier=\"rotation\" priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\"") + "</animation_set>");
    ASSERT_TRUE(set);
    // Only the rotationZ track survives: the unknown wobble applier is dropped like rotation,
    // without failing the set.
    ASSERT_EQ(set->getTracks().size(), 1u);
    const auto& t = set->getTracks()[0];
    EXPECT_EQ(t.applier, &SceneObject2dRotationApplier::instance());
    EXPECT_EQ(t.priority, 2u);
    EXPECT_EQ(t.weight, 0.5f);
    EXPECT_EQ(t.start, 1.5);
    EXPECT_TRUE(t.looped);

    // A root other than animation_set loads as an empty set of length 0 instead of failing.
    const auto empty = read("<something_else/>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getTracks().empty());
    EXPECT_EQ(empty->length(), 0.0);
}

TEST_F(AnimationSetReaderTest, FailuresGiveNull)
{
    // Each of the first five leaves out one required attribute: applier, priority, weight, start,
    // looped. Then come a non-numeric weight, a src naming an absent animation, a root looped
    // value that is not a number, and an unclosed root.
    const std::string failures[] = {
        "<animation_set>" + track("priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\"") + "</animation_set>",
        "<animation_set>" + track("applier=\"alpha\" weight=\"1\" start=\"0\" looped=\"0\"") + "</animation_set>",
        "<animation_set>" + track("applier=\"alpha\" priority=\"0\" start=\"0\" looped=\"0\"") + "</animation_set>",
        "<animation_set>" + track("applier=\"alpha\" priority=\"0\" weight=\"1\" looped=\"0\"") + "</animation_set>",
        "<animation_set>" + track("applier=\"alpha\" priority=\"0\" weight=\"1\" start=\"0\"") + "</animation_set>",
        "<animation_set>" + track("applier=\"alpha\" priority=\"0\" weight=\"heavy\" start=\"0\" looped=\"0\"") + "</animation_set>",
        "<animation_set><animation applier=\"alpha\" priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\" src=\"/anim/absent\"/></animation_set>",
        // An unknown applier still needs a readable animation.
        "<animation_set><animation applier=\"wobble\" priority=\"0\" weight=\"1\" start=\"0\" looped=\"0\" type=\"keys\"/></animation_set>",
        "<animation_set looped=\"often\"/>",
        "<animation_set>",
    };
    for (const std::string& text : failures)
        EXPECT_FALSE(read(text)) << text;
}

TEST(AnimationSetReplaceTest, ReplacesLeftToRightWithoutRescanning)
{
    // Matches are replaced left to right and inserted text is not searched again, so aaa with a ->
    // aa grows to six letters and stops. An empty search string changes nothing.
    const struct
    {
        const char* text;
        const char* src;
        const char* dest;
        const char* expected;
    } cases[] = {
        {"a.b.a", "a", "x", "x.b.x"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abab", "ab", "b", "bb"},
        {"same", "", "x", "same"},
        {"none", "q", "x", "none"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        replaceAllOccurrences(text, c.src, c.dest);
        EXPECT_EQ(text, c.expected) << c.text << " " << c.src;
    }
}

TEST_F(AnimationSetReaderTest, ReloadAssignsInPlace)
{
    const auto cached = sets.get("/anim/sets/move");
    ASSERT_TRUE(cached);
    const int version = cached->getVersion();
    sets.reloadFile("/anim/sets/move.animset");
    EXPECT_EQ(sets.get("/anim/sets/move"), cached);
    EXPECT_EQ(cached->getTracks().size(), 2u);
    // Reloading refills the cached object in place, and its version moves on as assign's does.
    EXPECT_NE(cached->getVersion(), version);
}

TEST_F(AnimationSetReaderTest, FileSetsPlayOnNodesLoopOrFinishAndTellTheirListeners)
{
    struct Recorder : AnimationSetCallback<SceneNode>
    {
        void finished(AnimationSetInst<SceneNode>*) override { ++count; }
        int count = 0;
    };
    const auto set = sets.get("/anim/sets/move");
    ASSERT_TRUE(set);
    std::unique_ptr<SceneNode> node(SceneNode::create(nullptr, "mover"));
    Recorder recorder;
    addAnimationSetInst(node->getAnimationSetSlots(), set->createInstance(&recorder, false), 1.0f);
    const auto step = [&node](double seconds) { SceneNode::update(node.get(), seconds); };

    // The set file makes it looped: a quarter second into the half-second move, again after a lap.
    ASSERT_EQ(node->startAnimationSet("/anim/sets/move", true, true), 1u);
    step(0.25);
    // The 0.251 is the cursor's 1 ms lead over the set time.
    EXPECT_NEAR(node->getPosition().x, 10.0f * 0.251f / 0.5f, 1e-4f);
    EXPECT_NEAR(node->getPosition().z, 30.0f * 0.251f / 0.5f, 1e-4f);
    // One more second takes the time to 1.25, which wraps in the one-second set back to 0.25, so x
    // is unchanged.
    step(1.0);
    EXPECT_NEAR(node->getPosition().x, 10.0f * 0.251f / 0.5f, 1e-4f);
    // Ten seconds of looping never ends the set, so the listener hears nothing.
    step(10.0);
    EXPECT_EQ(recorder.count, 0);

    // Started not looped from 0.25 s it stops at the set's end (1 s) and says so in the next update.
    ASSERT_EQ(node->startAnimationSet("/anim/sets/move", false, true), 1u);
    // 0.75 s takes the time from 0.25 to the set's end at 1.0. The instance stops there with the
    // move's last value but has not told its listener yet.
    step(0.75);
    EXPECT_FALSE(isAnimationSetInstPlaying(node->getAnimationSetSlots(), "/anim/sets/move"));
    EXPECT_EQ(recorder.count, 0);
    EXPECT_EQ(node->getPosition(), Math::Vector3(10, 20, 30));
    // The next update, however short, delivers the single finished notice.
    step(0.1);
    EXPECT_EQ(recorder.count, 1);
}
