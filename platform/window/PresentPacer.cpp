#include "platform/window/PresentPacer.h"

#include <chrono>
#include <thread>

namespace Platform
{
PresentPacer::PresentPacer()
    : PresentPacer(steadyClock(), [](std::int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); })
{
}

PresentPacer::PresentPacer(const Clock& clock, Sleep sleep) : clock(clock), sleep(std::move(sleep)) {}

std::int64_t PresentPacer::periodOf(int refreshRate)
{
    const int rate = refreshRate > 0 ? refreshRate : fallbackRefreshRate;
    return (1000000 + rate / 2) / rate;
}

void PresentPacer::pace(int refreshRate)
{
    const std::int64_t period = periodOf(refreshRate);
    const std::int64_t now = clock.microseconds();
    const std::int64_t boundary = periodStart + period;
    if (started && now < boundary)
    {
        sleep(boundary - now);
        // The cadence follows the boundaries, not the moment the sleep ended, so oversleeping does
        // not add up over frames.
        periodStart = boundary;
        return;
    }
    started = true;
    periodStart = now;
}
}
