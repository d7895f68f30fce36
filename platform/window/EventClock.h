#pragma once

#include <cstdint>
#include <optional>

namespace Platform
{
// Turns the display's event times (milliseconds on the display server's own clock, 32 bits that wrap)
// into moments on this process's steady clock. The events of a frame are read together at its start, so
// the moment they were read says nothing about how long a hand held a button; the display's own times do.
// The two clocks differ by a fixed offset that is never seen directly: an event is read after it
// happened, so (display time - moment read) is at most that offset, and the largest value seen comes
// closest to it. An event read late keeps its own time however late it is read; only a display clock that
// runs back or leaps ahead of ours is learnt anew. A moment is never later than the event was read, nor
// earlier than a display moment given before.
class EventClock
{
public:
    // The moment of an event the display stamped `displayMilliseconds`, read at `readSeconds`.
    double moment(std::uint32_t displayMilliseconds, double readSeconds);
    // An event the display gave no time (yet): the moment it was read, and never before a display moment
    // given before. It moves nothing on: the display's time may still come and put it earlier.
    double read(double readSeconds) const;

private:
    double ordered(double seconds);

    std::optional<std::uint32_t> lastDisplay;
    std::int64_t displayMilliseconds = 0; // unwrapped
    std::optional<double> offset;         // display seconds - steady seconds, the largest seen
    std::optional<double> last;
};
}
