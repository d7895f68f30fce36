#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <functional>

namespace Platform
{
// Keeps a window's presents at most one per refresh period, for drivers that do not wait for the
// display's refresh themselves (software rasterisers, virtual displays): without it a still screen
// would be redrawn hundreds of times a second. Each paced present waits out the rest of the period
// that began at the previous one; a present that comes late starts a new cadence instead of rushing
// to catch up.
class PresentPacer
{
public:
    using Sleep = std::function<void(std::int64_t microseconds)>;

    // The refresh rate used when the display reports none.
    static constexpr int fallbackRefreshRate = 60;

    // On the steady clock, sleeping the thread.
    PresentPacer();
    // On the given clock (which must outlive the pacer), waiting through `sleep`.
    PresentPacer(const Clock& clock, Sleep sleep);

    // Called right before a present: waits until one refresh period (of a display refreshing
    // `refreshRate` times a second, or 60 when that is not positive) has passed since the previous
    // paced present.
    void pace(int refreshRate);

    // The length of one refresh period in microseconds.
    static std::int64_t periodOf(int refreshRate);

private:
    const Clock& clock;
    Sleep sleep;
    bool started = false;
    // When the current period began: the boundary the previous present waited for, or the time of the
    // previous present when it did not wait.
    std::int64_t periodStart = 0;
};
}
