/*
 * Checks how the COLLADA importer turns <animation> channels into engine tracks. channel builds
 * one animation element with its time and value sources, sampler and target. importAnimations puts
 * it in a document beside the box node and imports it, leaving scene null when the import fails.
 * track finds a node by name and, if the node has exactly one animation set slot, returns the
 * track driven by a given applier; sampleAt reads a typed track at a given time through a new
 * cursor. The tests cover per-member and whole translate channels, angle and matrix channels,
 * up-axis conversion, channels that are skipped or fail the import, and starting the imported
 * sets.
 */
#include "ColladaTestRig.h"

#include "engine/anim/AnimationCursor.h"
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationTyped.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"

#include <cmath>

namespace
{
// One channel whose sampler has these times and values (`stride` values per time).
std::string channel(const std::string& id, const std::string& target, const std::string& times,
    const std::string& values, unsigned stride = 1)
{
    // The key count is the number of spaces plus one, so times must be separated by single spaces:
    // "0 1" gives 2 keys, an empty string 0.
    const unsigned count = times.empty() ? 0 : static_cast<unsigned>(std::count(times.begin(), times.end(), ' ') + 1);
    // Values are declared with the given stride: 16 makes a float4x4 TRANSFORM source, 3 an X, Y,
    // Z source, and anything else a single X.
    return "<animation id=\"" + id + "\">" + ColladaDocument::source(id + "-in", times, count, 1, {"TIME"}) +
        (stride == 16 ? ColladaDocument::source(id + "-out", values, count, 16, {"TRANSFORM"}, "float4x4")
                      : stride == 3 ? ColladaDocument::source(id + "-out", values, count, 3, {"X", "Y", "Z"})
                                    : ColladaDocument::source(id + "-out", values, count, 1, {"X"})) +
        "<sampler id=\"" + id + "-s\"><input semantic=\"INPUT\" source=\"#" + id +
        "-in\"/><input semantic=\"OUTPUT\" source=\"#" + id + "-out\"/></sampler><channel source=\"#" + id +
        "-s\" target=\"" + target + "\"/></animation>";
}

// Static transform: translation (1, 2, 3) and rotations of 0°, 30° and 20° about Z, Y and X;
// channel targets use the id Box01, while track and find look the node up by its name, Box.
const std::string box = "<node id=\"Box01\" name=\"Box\"><translate sid=\"translate\">1 2 3</translate>"
                        "<rotate sid=\"rotateZ\">0 0 1 0</rotate><rotate sid=\"rotateY\">0 1 0 30</rotate>"
                        "<rotate sid=\"rotateX\">1 0 0 20</rotate></node>";

class ColladaAnimationsTest : public ColladaTestRig
{
protected:
    void importAnimations(const std::string& animations, const std::string& upAxis = "",
        const std::string& nodes = box)
    {
        ColladaDocument document;
        document.upAxis = upAxis;
        document.animations = animations;
        document.nodes = nodes;
        // A failed import leaves scene null, which the tests check for.
        scene = import(document);
    }

    // The node's imported track that the applier plays.
    Animation* track(const char* node, AnimationApplier<SceneNode>& applier)
    {
        SceneNode* found = scene ? find(*scene, node) : nullptr;
        // A missing scene or node, or any slot count but one, gives nullptr, so callers can ASSERT
        // on the result.
        if (!found || found->getAnimationSetSlots().size() != 1)
            return nullptr;
        const AnimationSet<SceneNode>& set = found->getAnimationSetSlots()[0].instance->getSet();
        for (const auto& t : set.getTracks())
            if (t.applier == &applier)
                return t.animation.get();
        return nullptr;
    }

    template <class T>
    static T sampleAt(Animation* animation, double time)
    {
        // A track of another value type, or no track at all, gives T{} instead of failing.
        auto* typed = dynamic_cast<AnimationTyped<T>*>(animation);
        if (!typed)
            return T{};
        // Each sample uses its own cursor, positioned by seek before sample reads it.
        std::unique_ptr<AnimationCursor> cursor = typed->newCursor();
        typed->seek(*cursor, time);
        return typed->sample(*cursor);
    }

    static SceneNodePositionAnimationApplier& position() { return SceneNodePositionAnimationApplier::instance(); }
    static SceneNodeRotationAnimationApplier& rotation() { return SceneNodeRotationAnimationApplier::instance(); }

    std::unique_ptr<Scene> scene;
};

void expectNear(const Math::Vector3& expected, const Math::Vector3& actual, const std::string& label)
{
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << label;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << label;
    EXPECT_NEAR(expected.z, actual.z, 0.01f) << label;
}

TEST_F(ColladaAnimationsTest, TranslateMembersDriveTheirEngineAxesOverTheStaticTranslation)
{
    struct Case
    {
        const char* upAxis;
        const char* target;
        Math::Vector3 atHalf;
    };
    // Keys of 1 at time 0 and 3 at time 1 give 2 at 0.5, replacing only the targeted member of the
    // static (1, 2, 3). Under Z_UP the static translation reads as (1, 3, 2) in the engine, so
    // COLLADA X still lands on x while COLLADA Y (2 at half time) lands on z; X_UP gives the same
    // result as Y_UP here.
    const Case cases[] = {
        {"Y_UP", "Box01/translate.X", {2, 2, 3}},
        {"Z_UP", "Box01/translate.X", {2, 3, 2}},
        {"Z_UP", "Box01/translate.Y", {1, 3, 2}},
        {"X_UP", "Box01/translate.X", {2, 2, 3}},
    };
    for (const Case& c : cases)
    {
        importAnimations(channel("a", c.target, "0 1", "1 3"), c.upAxis);
        ASSERT_TRUE(scene) << c.target;
        Animation* animation = track("Box", position());
        ASSERT_TRUE(animation) << c.target;
        // The track's length is its last key time.
        EXPECT_NEAR(1.0, animation->length(), 1e-9);
        expectNear(c.atHalf, sampleAt<Math::Vector3>(animation, 0.5), std::string(c.upAxis) + c.target);
    }
}

TEST_F(ColladaAnimationsTest, AWholeTranslateIsOneConvertedVectorTrack)
{
    // From (0, 0, 0) at time 0 to (2, 4, 6) at time 2, time 1 gives (1, 2, 3), which Z_UP turns
    // into (1, 3, 2).
    importAnimations(channel("a", "Box01/translate", "0 2", "0 0 0 2 4 6", 3), "Z_UP");
    ASSERT_TRUE(scene);
    expectNear({1, 3, 2}, sampleAt<Math::Vector3>(track("Box", position()), 1.0), "Z_UP");
    // Only translate is animated, so no rotation track is made.
    EXPECT_EQ(nullptr, track("Box", rotation()));
}

TEST_F(ColladaAnimationsTest, AngleChannelsCombineWithTheStaticAnglesOfTheOtherAxes)
{
    importAnimations(channel("a", "Box01/rotateZ.ANGLE", "0 1", "0 90"));
    ASSERT_TRUE(scene);
    const float degrees = 0.017453292f;
    // At time 1 the Z angle is 90°, combined with the static 20° about X and 30° about Y.
    const Math::Quaternion expected = Collada::Import::quaternionFromEuler(20 * degrees, 30 * degrees, 90 * degrees);
    const Math::Quaternion atEnd = sampleAt<Math::Quaternion>(track("Box", rotation()), 1.0);
    EXPECT_NEAR(expected.x, atEnd.x, 1e-5f);
    EXPECT_NEAR(expected.y, atEnd.y, 1e-5f);
    EXPECT_NEAR(expected.z, atEnd.z, 1e-5f);
    EXPECT_NEAR(expected.w, atEnd.w, 1e-5f);
    EXPECT_EQ(nullptr, track("Box", position()));
}

TEST_F(ColladaAnimationsTest, AMatrixChannelGivesAPositionAndARotationTrack)
{
    const std::string node = "<node id=\"M\" name=\"M\"><matrix sid=\"transform\">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</matrix></node>";
    // At time 1 the row-major matrix has translation (4, 5, 6) in its last column and a 90° turn
    // about Z in its upper-left block.
    importAnimations(channel("a", "M/transform", "0 1",
                         "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0 -1 0 4 1 0 0 5 0 0 1 6 0 0 0 1", 16),
        "", node);
    ASSERT_TRUE(scene);
    expectNear({4, 5, 6}, sampleAt<Math::Vector3>(track("M", position()), 1.0), "position");
    const Math::Quaternion turned = sampleAt<Math::Quaternion>(track("M", rotation()), 1.0);
    // A 90° turn about Z is the quaternion (0, 0, sin 45°, cos 45°); 0.785398163 is π/4, half the
    // angle.
    EXPECT_NEAR(std::sin(0.785398163f), turned.z, 1e-5f);
    EXPECT_NEAR(std::cos(0.785398163f), turned.w, 1e-5f);
}

TEST_F(ColladaAnimationsTest, ChannelsOfUnknownNodesAndSidsOrWithoutKeysAreSkipped)
{
    // An unknown node id, an unknown sid, and the node's name where its id is expected are all
    // skipped without failing the import.
    for (const char* target : {"Nobody/translate.X", "Box01/nothing.X", "Box/translate.X"})
    {
        importAnimations(channel("a", target, "0 1", "1 3"));
        ASSERT_TRUE(scene) << target;
        EXPECT_TRUE(find(*scene, "Box")->getAnimationSetSlots().empty()) << target;
    }
    // Empty time and value sources give no keys, so no track is made.
    importAnimations(channel("a", "Box01/translate.X", "", ""));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(find(*scene, "Box")->getAnimationSetSlots().empty());
}

TEST_F(ColladaAnimationsTest, ChannelsThatCannotBeReadFailTheImport)
{
    // In order: a rotate member other than ANGLE, a whole rotate, a target without a sid, an empty
    // target, a translate member other than X, Y or Z, one value for two times, four values where
    // a stride of 3 needs six, and a channel whose source names the input source instead of the
    // sampler; the 13 characters replaced are exactly the channel's source="#a-s" attribute.
    const std::string cases[] = {
        channel("a", "Box01/rotateZ.AXIS", "0 1", "0 90"),
        channel("a", "Box01/rotateZ", "0 1", "0 90"),
        channel("a", "Box01", "0 1", "0 90"),
        channel("a", "", "0 1", "0 90"),
        channel("a", "Box01/translate.W", "0 1", "0 90"),
        channel("a", "Box01/translate.X", "0 1", "0"),
        channel("a", "Box01/translate", "0 1", "0 0 0 1", 3),
        channel("a", "Box01/translate.X", "0 1", "1 3").replace(
            channel("a", "Box01/translate.X", "0 1", "1 3").find("source=\"#a-s\""), 13, "source=\"#a-in\""),
    };
    for (const std::string& animations : cases)
    {
        importAnimations(animations);
        EXPECT_EQ(nullptr, scene) << animations;
    }
}

TEST_F(ColladaAnimationsTest, StartingTheSetByNameOnTheRootPlaysEveryAnimatedNode)
{
    // Other's translate has the sid t, so its channel targets Other/t.Y.
    const std::string nodes = box + "<node id=\"Other\" name=\"Other\"><translate sid=\"t\">0 0 0</translate></node>";
    importAnimations(channel("a", "Box01/translate.X", "0 1", "1 3") + channel("b", "Other/t.Y", "0 1", "0 10"), "",
        nodes);
    ASSERT_TRUE(scene);
    SceneNode* boxNode = find(*scene, "Box");
    SceneNode* other = find(*scene, "Other");
    scene->update(0.5);
    EXPECT_EQ(Math::Vector3(1, 2, 3), boxNode->getWorldPosition()) << "imported sets do not play by themselves";

    // Both imported sets answer to "loop", and the call returns the two nodes it started; nothing
    // answers to "environment".
    EXPECT_EQ(2u, scene->getRoot()->startAnimationSet("loop", true, true));
    EXPECT_EQ(0u, scene->getRoot()->startAnimationSet("environment", true, true));
    scene->update(0.5);
    // Half a second in, Box's x is halfway from 1 to 3 and Other's y is halfway from 0 to 10.
    EXPECT_NEAR(2.0f, boxNode->getWorldPosition().x, 0.01f);
    EXPECT_NEAR(5.0f, other->getWorldPosition().y, 0.05f);
}
}
