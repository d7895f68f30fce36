#include "platform/window/EventClock.h"

#include <algorithm>

namespace Platform
{
double EventClock::moment(std::uint32_t display, double readSeconds)
{
    // The display's clock never runs back on its own: a time before the last one comes from a new server,
    // whose times say nothing of the old offset. One that leaps ahead of ours is seen above the offset.
    bool jumped = false;
    if (lastDisplay)
    {
        const std::int32_t elapsed = static_cast<std::int32_t>(display - *lastDisplay);
        jumped = elapsed < 0;
        displayMilliseconds += elapsed;
    }
    else
        displayMilliseconds = display;
    lastDisplay = display;

    // Otherwise the offset stands however long ago the event happened: a frame that took seconds (a scene
    // loading) reads the input made meanwhile late, and that input keeps its own moment.
    const double displaySeconds = static_cast<double>(displayMilliseconds) * 1e-3;
    const double seen = displaySeconds - readSeconds;
    if (!offset || jumped || seen > *offset)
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
