/*
 * Drives TimerBoost with a ManualClock. The first tick after construction or reset returns zero,
 * whatever time has passed, and each later tick returns the seconds since the previous tick. A
 * clock that goes backwards gives zero.
 */
#include "engine/core/TimerBoost.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(TimerBoost, FirstTickAndTickAfterResetAreZero)
{
    Platform::ManualClock clock(5000000);
    TimerBoost timer(clock);
    clock.advanceSeconds(3.0);
    EXPECT_DOUBLE_EQ(timer.tick(), 0.0);
    clock.advanceSeconds(0.25);
    EXPECT_DOUBLE_EQ(timer.tick(), 0.25);
    clock.advanceSeconds(1.0);
    timer.reset();
    EXPECT_DOUBLE_EQ(timer.tick(), 0.0);
    clock.advanceSeconds(0.125);
    EXPECT_DOUBLE_EQ(timer.tick(), 0.125);
    // 0.25 before the reset plus 0.125 after: reset restarts the deltas but not the total, and the
    // 3 s and 1 s gaps are not counted.
    EXPECT_DOUBLE_EQ(timer.totalSeconds(), 0.375);
}

TEST(TimerBoost, ClockGoingBackwardsGivesZero)
{
    Platform::ManualClock clock(10000000);
    TimerBoost timer(clock);
    timer.tick();
    clock.advanceSeconds(-2.0);
    EXPECT_DOUBLE_EQ(timer.tick(), 0.0);
    clock.advanceSeconds(0.5);
    EXPECT_DOUBLE_EQ(timer.tick(), 0.5) << "measures from the tick that went backwards";
}
