/*
 * Checks AnimationKeys tracks through their cursors: newCursor makes a cursor, seek places it at a
 * time, and sample reads the value there. The cursor's keyIndex, timeInKey and absoluteTime show
 * where a seek stopped. The tests cover linear and step interpolation, repeated and backward
 * seeks, empty tracks, cyclic tracks, inserting keys and the arc taken between rotations.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
typedef boost::intrusive_ptr<AnimationKeys<float>> FloatTrack;

// Keys at 0, 1 and 2 s with the values 0, 10 and 20.
FloatTrack threeKeys(bool linear)
{
    FloatTrack track(new AnimationKeys<float>);
    track->appendKey(0.0f, 0.0);
    track->appendKey(10.0f, 1.0);
    track->appendKey(20.0f, 1.0);
    if (linear)
        track->setLinearInterpolation();
    return track;
}

template <class T>
T valueAt(const AnimationKeys<T>& track, double time)
{
    // Each call uses a fresh cursor, so no earlier seek affects the value.
    std::unique_ptr<AnimationCursor> cursor = track.newCursor();
    track.seek(*cursor, time);
    return track.sample(*cursor);
}
}

TEST(AnimationKeysTest, LinearTrackDriftsOneMillisecondPerKeyCrossed)
{
    const FloatTrack track = threeKeys(true);
    EXPECT_DOUBLE_EQ(track->length(), 2.0);

    struct Case
    {
        double time;
        float value;
        unsigned int keyIndex;
        double timeInKey;
        double absoluteTime;
    };
    // At 0.5 s the cursor has crossed key 0, so it stands 0.501 into key 1, and the value is 0.501
    // * 10 = 5.01. At 1.0 s it has crossed two keys and stands 0.002 into key 2, giving 10.02.
    // From 2.0 s on, it stands one past the last key at 2.0 s.
    const Case cases[] = {
        {0.0, 0.0f, 0, 0.0, 0.0},
        {0.5, 5.01f, 1, 0.501, 0.5},
        {1.0, 10.02f, 2, 0.002, 1.0},
        {2.0, 20.0f, 3, 0.0, 2.0},
        {7.5, 20.0f, 3, 0.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        std::unique_ptr<AnimationCursor> base = track->newCursor();
        const AnimationKeysCursor& cursor = static_cast<const AnimationKeysCursor&>(*base);
        track->seek(*base, c.time);
        EXPECT_NEAR(track->sample(*base), c.value, 1e-4f);
        EXPECT_EQ(cursor.keyIndex, c.keyIndex);
        EXPECT_NEAR(cursor.timeInKey, c.timeInKey, 1e-9);
        EXPECT_NEAR(cursor.absoluteTime, c.absoluteTime, 1e-9);
    }
}

TEST(AnimationKeysTest, StepTrackChangesValueBeforeEachKeyTime)
{
    const FloatTrack track = threeKeys(false);
    const struct
    {
        double time;
        float value;
    } cases[] = {{0.0, 0.0f}, {0.9975, 0.0f}, {0.9985, 10.0f}, {1.9965, 10.0f}, {1.9975, 20.0f}, {3.0, 20.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(valueAt(*track, c.time), c.value) << "at " << c.time;
}

TEST(AnimationKeysTest, BackwardSeekMatchesFreshWalkAndSameTimeChangesNothing)
{
    const FloatTrack track = threeKeys(true);
    std::unique_ptr<AnimationCursor> walked = track->newCursor();
    // Walking back from 1.5 s must land exactly where a fresh forward walk to 0.7 s lands, drift
    // included.
    track->seek(*walked, 1.5);
    track->seek(*walked, 0.7);
    std::unique_ptr<AnimationCursor> fresh = track->newCursor();
    track->seek(*fresh, 0.7);

    const auto& a = static_cast<const AnimationKeysCursor&>(*walked);
    const auto& b = static_cast<const AnimationKeysCursor&>(*fresh);
    EXPECT_EQ(a.keyIndex, b.keyIndex);
    EXPECT_DOUBLE_EQ(a.timeInKey, b.timeInKey);
    EXPECT_DOUBLE_EQ(a.absoluteTime, b.absoluteTime);

    // The checks are exact, not near: seeking again to the same time must leave the cursor
    // untouched.
    const AnimationKeysCursor before = a;
    track->seek(*walked, 0.7);
    EXPECT_EQ(a.keyIndex, before.keyIndex);
    EXPECT_EQ(a.timeInKey, before.timeInKey);
}

TEST(AnimationKeysTest, EmptyTrackGivesNeutralValues)
{
    AnimationKeys<float> floats;
    floats.setLinearInterpolation();
    // With no keys, sample gives zero, a zero vector and the identity rotation.
    EXPECT_EQ(valueAt(floats, 0.0), 0.0f);
    AnimationKeys<Math::Vector3> vectors;
    EXPECT_EQ(valueAt(vectors, 1.0), Math::Vector3());
    AnimationKeys<Math::Quaternion> rotations;
    rotations.setLinearInterpolation();
    EXPECT_EQ(valueAt(rotations, 0.5), Math::Quaternion::identity());
}

TEST(AnimationKeysTest, CyclicTrackTakesLastKeyAsPredecessorOfTheFirst)
{
    const FloatTrack step = threeKeys(false);
    step->setCyclic(true);
    // At time 0 the cursor stands in key 0. The cyclic step track shows the last key's 20 there,
    // where the non-cyclic track shows 0.
    EXPECT_EQ(valueAt(*step, 0.0), 20.0f);

    // A linear cyclic track whose cursor stands in key 0 of duration 0 shows key 0, not NaN.
    const FloatTrack linear = threeKeys(true);
    linear->setCyclic(true);
    std::unique_ptr<AnimationCursor> cursor = linear->newCursor();
    // The cursor is sampled without any seek.
    EXPECT_EQ(linear->sample(*cursor), 0.0f);
}

TEST(AnimationKeysTest, InsertKeyKeepsLaterKeyTimes)
{
    struct Case
    {
        double time;
        std::vector<double> durations;
        double length;
    };
    // Inserting at 1.0 s shortens the later key to 1 s so that it stays at 2 s. Inserting at 3.0 s
    // adds 1 s to the length. Inserting at 2.0 s, where a key already stands, leaves two keys
    // there, one of them with duration 0.
    const Case cases[] = {
        {1.0, {0.0, 1.0, 1.0}, 2.0},
        {3.0, {0.0, 2.0, 1.0}, 3.0},
        {2.0, {0.0, 2.0, 0.0}, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        AnimationKeys<float> track;
        track.appendKey(0.0f, 0.0);
        track.appendKey(2.0f, 2.0);
        track.insertKey(5.0f, c.time);
        ASSERT_EQ(track.getKeys().size(), c.durations.size());
        for (std::size_t i = 0; i < c.durations.size(); ++i)
            EXPECT_DOUBLE_EQ(track.getKeys()[i].duration, c.durations[i]) << "key " << i;
        EXPECT_DOUBLE_EQ(track.length(), c.length);
    }
}

TEST(AnimationKeysTest, RotationTrackTakesTheShorterArc)
{
    AnimationKeys<Math::Quaternion> track;
    track.setLinearInterpolation();
    track.appendKey(Math::Quaternion::identity(), 0.0);
    // 270 degrees about z, which is the same as -90 degrees the short way.
    const float half = 3.0f * 3.14159265f / 4.0f;
    track.appendKey(Math::Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)), 2.0);
    std::unique_ptr<AnimationCursor> cursor = track.newCursor();
    // Halfway through the key, allowing for the 1 ms the cursor runs ahead.
    track.seek(*cursor, 0.999);
    const Math::Quaternion q = track.sample(*cursor);
    // Halfway along the short arc is -45 degrees, with half angle -π/8, so z is about -0.383 and w
    // about 0.924. The long arc would give 135 degrees, with z about 0.924.
    const float quarter = -3.14159265f / 8.0f;
    EXPECT_NEAR(q.z, std::sin(quarter), 1e-4f);
    EXPECT_NEAR(q.w, std::cos(quarter), 1e-4f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
}
