/*
 * Checks the instances that createInstance makes for a float keyed track and for a constant. The
 * tests cover the starting state, how update and setTime move the time, and whether a time past
 * either end wraps or stops playback. They also cover animations of length zero.
 */
#include "engine/anim/AnimationConstant.h"
#include "engine/anim/AnimationKeys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
boost::intrusive_ptr<AnimationTypedInst<float>> instanceOf(const boost::intrusive_ptr<Animation>& animation)
{
    boost::intrusive_ptr<AnimationInst> inst = animation->createInstance();
    // The static_cast assumes a float instance. A second intrusive_ptr to the same object only
    // adds a reference, so the object outlives inst.
    return boost::intrusive_ptr<AnimationTypedInst<float>>(static_cast<AnimationTypedInst<float>*>(inst.get()));
}

boost::intrusive_ptr<Animation> twoSecondTrack()
{
    boost::intrusive_ptr<AnimationKeys<float>> track(new AnimationKeys<float>);
    // The second argument is the time from the previous key, so the track lasts 0 + 1 + 1 = 2 s.
    track->appendKey(0.0f, 0.0);
    track->appendKey(10.0f, 1.0);
    track->appendKey(20.0f, 1.0);
    track->setLinearInterpolation();
    return track;
}
}

TEST(AnimationInstTest, NewInstanceHoldsFirstKeyAndIsStopped)
{
    const auto inst = instanceOf(twoSecondTrack());
    EXPECT_EQ(inst->value, 0.0f);
    EXPECT_FALSE(inst->playing);
    EXPECT_TRUE(inst->forward);
    EXPECT_FALSE(inst->looped);
}

TEST(AnimationInstTest, UpdateAndSetTimeWrapOrStopAtTheEnds)
{
    struct Case
    {
        const char* what;
        bool looped;
        bool forward;
        double start;
        double step;    // an update by this much, or with setTime the target itself
        bool useSetTime;
        double time;
        bool playing;
    };
    // Traced with length 2: 1.9 + 0.2 = 2.1 wraps to 0.1, and 0.1 - 0.3 = -0.2 wraps backward to
    // 1.8. Setting -2.0 on a looped track lands on 2.0, not 0. Unlooped tracks are held at 0 or 2
    // and stop playing.
    const Case cases[] = {
        {"plays on inside", false, true, 0.5, 0.2, false, 0.7, true},
        {"stops at the end", false, true, 1.9, 0.2, false, 2.0, false},
        {"the end itself counts", false, true, 1.5, 0.5, false, 2.0, false},
        {"wraps when looped", true, true, 1.9, 0.2, false, 0.1, true},
        {"backward stops at 0", false, false, 0.1, 0.3, false, 0.0, false},
        {"backward wraps when looped", true, false, 0.1, 0.3, false, 1.8, true},
        {"set before 0 looped", true, true, 0.0, -0.5, true, 1.5, true},
        {"set to -length looped", true, true, 0.0, -2.0, true, 2.0, true},
        {"set before 0 stops", false, true, 1.0, -0.5, true, 0.0, false},
        {"set past end stops", false, true, 0.0, 3.0, true, 2.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto inst = instanceOf(twoSecondTrack());
        inst->looped = c.looped;
        inst->forward = c.forward;
        inst->setTime(c.start);
        inst->playing = true;
        if (c.useSetTime)
            inst->setTime(c.step);
        else
            inst->update(c.step);
        EXPECT_NEAR(inst->getTime(), c.time, 1e-9);
        EXPECT_EQ(inst->playing, c.playing);
    }
}

TEST(AnimationInstTest, StoppedAtTheEndHoldsTheLastValue)
{
    const auto inst = instanceOf(twoSecondTrack());
    inst->setTime(1.9);
    inst->playing = true;
    inst->update(0.2);
    // Once stopped at the end, the value is the last key's 20.
    EXPECT_EQ(inst->value, 20.0f);
    inst->update(1.0);
    // A further update of the stopped instance leaves its time at the end.
    EXPECT_DOUBLE_EQ(inst->getTime(), 2.0);
}

TEST(AnimationInstTest, LengthZeroAnimations)
{
    // Not looped: stops in its first update, keeping the constant.
    const auto constant = instanceOf(new AnimationConstant<float>(4.0f));
    constant->playing = true;
    constant->update(0.1);
    EXPECT_FALSE(constant->playing);
    EXPECT_EQ(constant->value, 4.0f);

    // Looped: keeps playing at the end, showing the last key, never NaN.
    boost::intrusive_ptr<AnimationKeys<float>> track(new AnimationKeys<float>);
    // Both keys take no time, so this two-key track has length 0.
    track->appendKey(1.0f, 0.0);
    track->appendKey(2.0f, 0.0);
    track->setLinearInterpolation();
    const auto looped = instanceOf(track);
    looped->looped = true;
    looped->playing = true;
    for (int frame = 0; frame < 3; ++frame)
    {
        looped->update(0.1);
        EXPECT_TRUE(looped->playing);
        EXPECT_EQ(looped->value, 2.0f);
        // The time stays at 0 on every frame instead of being wrapped by a length of zero.
        EXPECT_EQ(looped->getTime(), 0.0);
    }
}
