/*
 * Checks readAnimation on in-memory text and, through AnimationMan over the test data directory,
 * on files. Keys tracks come out as typed AnimationKeys with their values, interpolator and cyclic
 * flag. Constants come out as typed AnimationConstant. Text the reader cannot use gives null
 * rather than a partial animation.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"
#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationReader.h"

#include "support/MountedTree.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Parses the text directly under a fixed name, with no file and no manager cache involved.
boost::intrusive_ptr<Animation> read(const std::string& text)
{
    return readAnimation("/anim/inline", text.data(), text.size());
}

std::string keysFile(const std::string& type, const std::string& inner)
{
    return "<animation type=\"keys\"><keys type=\"" + type + "\">" + inner + "</keys></animation>";
}

std::string vectorConstant(const std::string& text)
{
    return "<animation type=\"const\"><const type=\"vector3\">" + text + "</const></animation>";
}
}

TEST(AnimationReaderTest, ThreeFloatKeysGiveALinearTrackOfLengthTwo)
{
    MountedTree tree({MW_TEST_DATA_DIR});
    AnimationMan manager;
    // dynamic_pointer_cast gives null when the loaded type differs, so this ASSERT checks both
    // that the file loaded and its value type.
    const auto track = boost::dynamic_pointer_cast<AnimationKeys<float>>(manager.get("/anim/float"));
    ASSERT_TRUE(track);
    EXPECT_DOUBLE_EQ(track->length(), 2.0);
    ASSERT_EQ(track->getKeys().size(), 3u);
    EXPECT_EQ(track->getKeys()[2].value, 20.0f);
    // The interpolator is compared by address with the shared linear instance.
    EXPECT_EQ(track->getInterpolator(), &AnimationKeysInterpolatorLinear<float>::instance());
    EXPECT_FALSE(track->isCyclic());

    const auto vectors = boost::dynamic_pointer_cast<AnimationKeys<Math::Vector3>>(manager.get("/anim/vector"));
    ASSERT_TRUE(vectors);
    EXPECT_TRUE(vectors->isCyclic());
    EXPECT_EQ(vectors->getKeys()[1].value, Math::Vector3(10, 20, 30));

    const auto constant = boost::dynamic_pointer_cast<AnimationConstant<Math::Vector3>>(manager.get("/anim/const"));
    ASSERT_TRUE(constant);
    EXPECT_EQ(constant->getValue(), Math::Vector3(1, 2, 3));
    EXPECT_EQ(constant->length(), 0.0);

    EXPECT_FALSE(manager.get("/anim/broken"));
    EXPECT_FALSE(manager.get("/anim/absent"));
}

TEST(AnimationReaderTest, VectorTextIsSplitAtRunsOfSpaces)
{
    // Runs of spaces split the text into four numbers; the first three make the vector and the
    // fourth is ignored.
    const auto four = boost::dynamic_pointer_cast<AnimationConstant<Math::Vector3>>(read(vectorConstant("1  2   3 4")));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->getValue(), Math::Vector3(1, 2, 3));
    // Two numbers, commas with no space to split on, a word, and empty text all fail.
    for (const char* bad : {"1 2", "1,2,3", "1 2 x", ""})
        EXPECT_FALSE(read(vectorConstant(bad))) << '"' << bad << '"';
}

TEST(AnimationReaderTest, CyclicOnlyForExactlyOne)
{
    // Only value 1 makes a track cyclic. A missing element or attribute, or any other number,
    // loads as not cyclic. A value that is not a number fails the whole read.
    const struct
    {
        const char* element;
        bool loads;
        bool cyclic;
    } cases[] = {
        {"", true, false},
        {"<cyclic/>", true, false},
        {"<cyclic value=\"0\"/>", true, false},
        {"<cyclic value=\"2\"/>", true, false},
        {"<cyclic value=\"1\"/>", true, true},
        {"<cyclic value=\"yes\"/>", false, false},
    };
    for (const auto& c : cases)
    {
        const auto track = boost::dynamic_pointer_cast<AnimationKeys<float>>(
            read(keysFile("float", std::string(c.element) + "<float><key>1</key></float>")));
        EXPECT_EQ(bool(track), c.loads) << c.element;
        if (track)
        {
            EXPECT_EQ(track->isCyclic(), c.cyclic) << c.element;
        }
    }
}

TEST(AnimationReaderTest, FailuresGiveNull)
{
    // One fault each: unclosed root, wrong root name, no type attribute, const child under keys,
    // unknown type, unknown key type, list element not matching the keys type, empty key,
    // non-numeric time, empty const, const without type.
    const char* failures[] = {
        "<animation type=\"keys\"><keys type=\"float\"><float><key>1</key></float></keys>",    // not well formed
        "<animations type=\"keys\"/>",
        "<animation><keys type=\"float\"><float/></keys></animation>",
        "<animation type=\"keys\"><const type=\"float\">1</const></animation>",
        "<animation type=\"curve\"><curve/></animation>",
        "<animation type=\"keys\"><keys type=\"colour\"><colour><key>1</key></colour></keys></animation>",
        "<animation type=\"keys\"><keys type=\"float\"><vector3/></keys></animation>",
        "<animation type=\"keys\"><keys type=\"float\"><float><key/></float></keys></animation>",
        "<animation type=\"keys\"><keys type=\"float\"><float><key relative_time=\"soon\">1</key></float></keys></animation>",
        "<animation type=\"const\"><const type=\"float\"/></animation>",
        "<animation type=\"const\"><const>1</const></animation>",
    };
    for (const char* text : failures)
        EXPECT_FALSE(read(text)) << text;
}

TEST(AnimationReaderTest, KeysWithoutTimeShareThePreviousTimeAndEmptyListsLoad)
{
    const auto track = boost::dynamic_pointer_cast<AnimationKeys<float>>(
        read(keysFile("float", "<float><key relative_time=\"0.5\">1</key><key>2</key><note/></float>")));
    ASSERT_TRUE(track);
    ASSERT_EQ(track->getKeys().size(), 2u);
    EXPECT_EQ(track->getKeys()[1].duration, 0.0);
    EXPECT_DOUBLE_EQ(track->length(), 0.5);

    // An empty list still loads, as a track with no keys.
    const auto empty = boost::dynamic_pointer_cast<AnimationKeys<float>>(read(keysFile("float", "<float/>")));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getKeys().empty());
}
