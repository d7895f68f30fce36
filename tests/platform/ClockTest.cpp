/*
 * Checks that the steady clock never gives a smaller microsecond count over a thousand reads, and
 * that a manual clock changes only when advanced.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, SteadyClockNeverRunsBackwards)
{
    auto& clock = Platform::steadyClock();
    auto previous = clock.microseconds();
    for (int i = 0; i < 1000; ++i)
    {
        auto now = clock.microseconds();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    Platform::ManualClock clock(1000);
    EXPECT_EQ(clock.microseconds(), 1000);
    clock.advanceSeconds(0.5);
    // Half a second adds 500000 microseconds to the starting 1000, which seconds() reports as
    // 0.501.
    EXPECT_EQ(clock.microseconds(), 501000);
    EXPECT_DOUBLE_EQ(clock.seconds(), 0.501);
}
