#include "platform/window/EventClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Platform::EventClock;

namespace
{
struct Event
{
    std::uint32_t display; // the display's milliseconds
    double read;           // when the process read it
    double moment;         // what the clock answers
};

void expectMoments(const std::vector<Event>& events)
{
    EventClock clock;
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_NEAR(events[i].moment, clock.moment(events[i].display, events[i].read), 1e-6) << "event " << i;
}
}

// A frame reads a quarter second of a hand at once: the display's times keep the hand's own spacing.
TEST(EventClockTest, EventsReadTogetherKeepTheDisplaysSpacing)
{
    expectMoments({{1000, 10.0, 10.0}, {1080, 10.25, 10.08}, {1200, 10.25, 10.2}, {1250, 10.25, 10.25}});
}

// The offset between the clocks is learnt from the event read soonest after it happened: an event read
// late is put back to when it happened.
TEST(EventClockTest, TheOffsetComesFromTheQuickestReadAndMomentsStayInOrder)
{
    expectMoments({{1000, 10.5, 10.5}, {1200, 10.5, 10.5}, {1300, 10.7, 10.6}, {1400, 10.7, 10.7}});
}

TEST(EventClockTest, TheDisplaysMillisecondsWrapAround)
{
    expectMoments({{0xFFFFFF00u, 20.0, 20.0}, {0x00000010u, 20.3, 20.272}});
}

// A display clock that jumps back (a new display server) is learnt anew instead of pinning every moment.
TEST(EventClockTest, ADisplayClockThatJumpsIsLearntAnew)
{
    expectMoments({{50000, 30.0, 30.0}, {100, 31.0, 31.0}, {200, 31.1, 31.1}});
}

// An event read without the display's time is taken when read, never before a display moment; the
// display's time of an event may come after it and put it earlier.
TEST(EventClockTest, EventsWithoutTheDisplaysTimeAreTakenWhenRead)
{
    EventClock clock;
    EXPECT_DOUBLE_EQ(4.0, clock.read(4.0));
    EXPECT_DOUBLE_EQ(3.5, clock.moment(9000, 3.5)) << "the display's time of an event read at 4.0";
    EXPECT_DOUBLE_EQ(4.2, clock.read(4.2));
    EXPECT_DOUBLE_EQ(3.6, clock.moment(9100, 4.2));
    EXPECT_DOUBLE_EQ(3.6, clock.read(3.5)) << "never before a display moment given before";
}
