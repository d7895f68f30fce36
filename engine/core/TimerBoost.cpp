/*
 * Measures frame time on a Platform clock in microseconds and keeps a running total; the first
 * tick after construction or reset only sets the starting point and returns 0.
 */
#include "engine/core/TimerBoost.h"

#include "platform/Clock.h"

Timer* frameTimer = nullptr;

TimerBoost::TimerBoost() : TimerBoost(Platform::steadyClock())
{
}

TimerBoost::TimerBoost(const Platform::Clock& clock) : clock(clock)
{
}

double TimerBoost::tick()
{
    std::int64_t now = clock.microseconds();
    if (restart)
    {
        restart = false;
        previous = now;
        return 0.0;
    }
    std::int64_t elapsed = now - previous;
    previous = now;
    // A difference that is zero or negative counts as 0 and adds nothing to the total.
    double seconds = elapsed > 0 ? static_cast<double>(elapsed) * 1e-6 : 0.0;
    total += seconds;
    return seconds;
}

double TimerBoost::clockSeconds() const
{
    return clock.seconds();
}
