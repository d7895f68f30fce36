/*
 * Backs the process-wide clock with std::chrono::steady_clock, counting microseconds from that
 * clock's own epoch.
 */
#include "platform/Clock.h"

#include <chrono>

namespace
{
class SteadyClock : public Platform::Clock
{
public:
    std::int64_t microseconds() const override
    {
        using namespace std::chrono;
        return duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};
}

Platform::Clock& Platform::steadyClock()
{
    // A function-local static, built on the first call; every caller shares this one instance.
    static SteadyClock clock;
    return clock;
}
