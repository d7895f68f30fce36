/*
 * Checks InterpTrack evaluation for each key type and looping mode, ordered key insertion, and
 * reading and writing its XML form. The helpers build keys and place them straight into the
 * track's key vector, so the evaluation cases rely on the vector already being in time order.
 * insertKey and read are tested separately to show that they put keys into that order. Evaluation
 * runs as a table of named cases, each checked to within 1e-5.
 */
#include "engine/particles/InterpTrack.h"

#include "engine/core/TiXmlExt.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
InterpTrackKey key(float time, float in, float out, std::uint32_t type = 1)
{
    InterpTrackKey k;
    k.type = type;
    k.time = time;
    k.in = in;
    k.out = out;
    return k;
}

// Keys are stored exactly as passed, with no sorting, and every call here passes them in time
// order.
InterpTrack track(std::vector<InterpTrackKey> keys, bool loopLeft = false, bool loopRight = false)
{
    InterpTrack t;
    t.keys = std::move(keys);
    t.loopLeft = loopLeft;
    t.loopRight = loopRight;
    return t;
}

// Type 3 key whose value serves as both in and out, with matching in and out tangents; the Bezier
// cases reuse it and only switch the first key's type to 2 in the loop below.
InterpTrackKey hermite(float time, float value, float tangentX, float tangentY)
{
    InterpTrackKey k = key(time, value, value, 3);
    k.inTangentX = k.outTangentX = tangentX;
    k.inTangentY = k.outTangentY = tangentY;
    return k;
}
}

TEST(InterpTrack, Evaluate)
{
    // Value 0 at time 0 and 10 at time 1, so time t inside gives 10 * t. With looping, time wraps
    // over the length 1: 1.25 maps to 0.25 giving 2.5, 2.5 maps to 0.5 giving 5, -0.25 maps to
    // 0.75 giving 7.5, and exactly 1 wraps to the first key giving 0.
    const InterpTrack ramp = track({key(0, 0, 0), key(1, 10, 10)});
    struct Case
    {
        std::string what;
        InterpTrack track;
        float x, expected;
    };
    // A one-key track gives in before the key and out at or after it, even with both loops set,
    // and keys all at one time never loop. Flat Hermite tangents give 3t² - 2t³: at 0.25 that is
    // 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {"empty track", track({}), 3, 0},
        {"one key: in before it", track({key(1, 5, 7)}, true, true), 0.5f, 5},
        {"one key: out at it", track({key(1, 5, 7)}, true, true), 1, 7},
        {"one key: out after it", track({key(1, 5, 7)}, true, true), 4, 7},
        {"before the first key without looping", ramp, -1, 0},
        {"after the last key without looping", ramp, 2, 10},
        {"linear inside", ramp, 0.25f, 2.5f},
        {"looping right at the last key wraps to the first", track(ramp.keys, false, true), 1, 0},
        {"looping right past the end", track(ramp.keys, false, true), 1.25f, 2.5f},
        {"looping right two spans on", track(ramp.keys, false, true), 2.5f, 5},
        {"looping left", track(ramp.keys, true, false), -0.25f, 7.5f},
        {"looping left needs loopLeft", track(ramp.keys, false, true), -0.25f, 0},
        {"zero-length segment gives its first key's out", track({key(1, 0, 3), key(1, 4, 5), key(2, 6, 6)}), 1, 3},
        {"linear from out to the next key's in", track({key(0, 9, 0), key(2, 4, 9)}), 0.5f, 1},
        {"constant", track({key(0, 0, 2, 0), key(1, 5, 5)}), 0.9f, 2},
        {"unknown type", track({key(0, 0, 2, 5), key(1, 5, 5)}), 0.5f, 0},
        {"hermite with flat tangents", track({hermite(0, 0, 1, 0), hermite(1, 1, 1, 0)}), 0.25f, 0.15625f},
        {"hermite at the middle", track({hermite(0, 0, 1, 0), hermite(1, 1, 1, 0)}), 0.5f, 0.5f},
        // Slope 1 at both ends of a segment from 0 to 1: the Hermite curve is the line itself.
        {"hermite along a line", track({hermite(0, 0, 1, 1), hermite(1, 1, 1, 1)}), 0.3f, 0.3f},
        // Control points on the line y = x make the Bezier segment the line itself.
        {"bezier in the first half", track({hermite(0, 0, 1.0f / 3, 1.0f / 3), hermite(1, 1, -1.0f / 3, -1.0f / 3)}),
         0.25f, 0.25f},
        {"bezier in the second half", track({hermite(0, 0, 1.0f / 3, 1.0f / 3), hermite(1, 1, -1.0f / 3, -1.0f / 3)}),
         0.8f, 0.8f},
        {"all keys at one time do not loop", track({key(1, 2, 3), key(1, 4, 5)}, true, true), 7, 5},
        {"all keys at one time, before them", track({key(1, 2, 3), key(1, 4, 5)}, true, true), 0, 2},
    };
    // Each case is copied so the Bezier cases can change their first key without touching the
    // const table; a segment's curve follows its first key's type, as the constant (type 0) and
    // unknown (type 5, giving 0) cases also show.
    for (Case c : cases)
    {
        // rfind starting at position 0 can only match at the start, so this is a prefix test for
        // "bezier".
        if (c.what.rfind("bezier", 0) == 0)
            c.track.keys[0].type = 2;
        EXPECT_NEAR(c.track.evaluate(c.x), c.expected, 1e-5f) << c.what;
    }
}

TEST(InterpTrack, HermiteWithAVerticalTangentIsNotFinite)
{
    // The first key's tangent has x 0 and y 1, a vertical slope; only the non-finite result is
    // pinned down.
    const InterpTrack t = track({hermite(0, 0, 0, 1), hermite(1, 1, 1, 0)});
    EXPECT_FALSE(std::isfinite(t.evaluate(0.5f)));
}

TEST(InterpTrack, InsertKeyOrdersByTimeAndKeepsEqualTimesInOrder)
{
    InterpTrack t;
    for (float time : {2.0f, 0.0f, 1.0f})
        t.insertKey(key(time, time, time));
    // A second key at time 1 lands after the earlier time-1 key, so the times read 0, 1, 1, 2 and
    // ties keep insertion order.
    t.insertKey(key(1, 100, 100));
    ASSERT_EQ(t.keys.size(), 4u);
    EXPECT_EQ(t.keys[0].time, 0);
    EXPECT_EQ(t.keys[1].in, 1);
    EXPECT_EQ(t.keys[2].in, 100);
    EXPECT_EQ(t.keys[3].time, 2);
}

TEST(InterpTrack, ReadsUnsortedKeysAndWritesThemBackInOrder)
{
    TiXmlDocument document;
    document.Parse(R"(<track><looped left="0" right="1" />)"
                   R"(<key type="1" time="2" in="4" corner="0" broken="1" out="5" intanx="1" intany="0" outtanx="1" outtany="0.5" />)"
                   R"(<key type="0" time="0" in="0" corner="1" broken="0" out="0" intanx="0" intany="0" outtanx="0" outtany="0" />)"
                   R"(<key type="3" time="1" in="1" corner="0" broken="0" out="2" intanx="0.25" intany="0" outtanx="0.25" outtany="0" />)"
                   R"(</track>)");
    ASSERT_FALSE(document.Error());
    InterpTrack t;
    t.loopLeft = true;
    // The loopLeft flag and the key at time 9 are set beforehand to show that read replaces both,
    // leaving only the three keys from the XML, sorted by time.
    t.insertKey(key(9, 9, 9));
    t.read(*document.RootElement());
    EXPECT_FALSE(t.loopLeft);
    EXPECT_TRUE(t.loopRight);
    ASSERT_EQ(t.keys.size(), 3u);
    EXPECT_EQ(t.keys[0].time, 0);
    EXPECT_TRUE(t.keys[0].corner);
    EXPECT_EQ(t.keys[1].type, 3u);
    EXPECT_EQ(t.keys[2].out, 5);
    EXPECT_TRUE(t.keys[2].broken);
    EXPECT_EQ(t.keys[2].outTangentY, 0.5f);

    // write emits looped first and then the keys in time order, with attributes in a fixed order
    // (type, corner, broken, time, in, out, tangents) that differs from the input's.
    TiXmlElement written("track");
    t.write(written);
    TiXmlPrinter printer;
    // Stream printing writes everything on one line without indentation, so the output compares
    // against a single string.
    printer.SetStreamPrinting();
    written.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              R"(<track><looped left="0" right="1" />)"
              R"(<key type="0" corner="1" broken="0" time="0" in="0" out="0" intanx="0" intany="0" outtanx="0" outtany="0" />)"
              R"(<key type="3" corner="0" broken="0" time="1" in="1" out="2" intanx="0.25" intany="0" outtanx="0.25" outtany="0" />)"
              R"(<key type="1" corner="0" broken="1" time="2" in="4" out="5" intanx="1" intany="0" outtanx="1" outtany="0.5" />)"
              R"(</track>)");
}

TEST(InterpTrack, ReadingRequiresEveryKeyAttribute)
{
    TiXmlDocument document;
    // The only key lacks outtany, so read throws.
    document.Parse(R"(<track><key type="1" time="2" in="4" corner="0" broken="1" out="5" intanx="1" intany="0" outtanx="1" /></track>)");
    InterpTrack t;
    EXPECT_THROW(t.read(*document.RootElement()), TiXmlExt::AttributeException);
    // Here looped lacks its right attribute.
    document.Parse(R"(<track><looped left="1" /></track>)");
    EXPECT_THROW(t.read(*document.RootElement()), TiXmlExt::AttributeException);
}
