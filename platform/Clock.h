#pragma once

#include <cstdint>

namespace Platform
{
// A monotonic time source in microseconds. Durations (frame time, fades, loading budgets) are always
// measured on one of these, never on the wall clock, and timers take one so tests can control time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t microseconds() const = 0;

    double seconds() const { return static_cast<double>(microseconds()) * 1e-6; }
};

// The process-wide steady clock.
Clock& steadyClock();

// A clock that moves only when told to; for tests and tools.
class ManualClock : public Clock
{
public:
    explicit ManualClock(std::int64_t start = 0) : now(start) {}

    std::int64_t microseconds() const override { return now; }
    void set(std::int64_t value) { now = value; }
    void advance(std::int64_t delta) { now += delta; }
    void advanceSeconds(double delta) { now += static_cast<std::int64_t>(delta * 1e6); }

private:
    std::int64_t now;
};
}
