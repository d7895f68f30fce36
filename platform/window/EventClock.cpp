#include "platform/window/EventClock.h"

#include <algorithm>

namespace Platform
{
namespace
{
// An event the estimate puts this long before it was read is not one: the display's clock jumped (a
// new server, or a time that does not move), and the offset is learnt anew.
constexpr double implausibleDelay = 1.0;
}

double EventClock::moment(std::uint32_t display, double readSeconds)
{
    if (lastDisplay)
        displayMilliseconds += static_cast<std::int32_t>(display - *lastDisplay);
    else
        displayMilliseconds = display;
    lastDisplay = display;

    const double displaySeconds = static_cast<double>(displayMilliseconds) * 1e-3;
    const double seen = displaySeconds - readSeconds;
    if (!offset || seen > *offset || displaySeconds - *offset < readSeconds - implausibleDelay)
        offset = seen;
    return ordered(displaySeconds - *offset);
}

double EventClock::read(double readSeconds) const
{
    return last ? std::max(readSeconds, *last) : readSeconds;
}

double EventClock::ordered(double seconds)
{
    if (last)
        seconds = std::max(seconds, *last);
    last = seconds;
    return seconds;
}
}
