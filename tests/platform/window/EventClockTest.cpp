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

// A frame that takes seconds reads the input made meanwhile late: it keeps its own time, unless the
// display's clock really jumped, running back or leaping ahead of ours.
TEST(EventClockTest, AnEventReadLateKeepsItsTimeUnlessTheDisplaysClockJumped)
{
    const struct
    {
        const char* name;
        std::vector<Event> events;
    } cases[] = {
        {"read 1.5 s late", {{1000, 10.0, 10.0}, {1100, 11.6, 10.1}, {1250, 11.6, 10.25}, {2600, 11.6, 11.6}}},
        {"read 5 s late", {{1000, 10.0, 10.0}, {1200, 15.2, 10.2}, {1300, 15.2, 10.3}, {6300, 15.3, 15.3}}},
        {"read late across the wrap", {{0xFFFFFF00u, 20.0, 20.0}, {0x00000010u, 22.0, 20.272}}},
        {"a jump ahead", {{1000, 10.0, 10.0}, {1100, 10.1, 10.1}, {900000, 10.2, 10.2}, {900100, 10.3, 10.3}}},
        {"a jump back by less than a second", {{5000, 10.0, 10.0}, {4600, 10.1, 10.1}, {4700, 10.2, 10.2}}},
        {"read late after a jump back", {{50000, 30.0, 30.0}, {100, 31.0, 31.0}, {200, 32.5, 31.1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectMoments(c.events);
    }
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
