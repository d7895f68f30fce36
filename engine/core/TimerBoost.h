#pragma once

#include "engine/core/Timer.h"

#include <cstdint>

namespace Platform
{
class Clock;
}

// The frame timer on a monotonic microsecond clock, so a change of the wall clock never gives a
// negative or huge frame time.
class TimerBoost : public Timer
{
public:
    TimerBoost();
    explicit TimerBoost(const Platform::Clock& clock);

    void reset() override { restart = true; }
    double totalSeconds() const override { return total; }
    double tick() override;
    double clockSeconds() const override;

private:
    const Platform::Clock& clock;
    bool restart = true;
    std::int64_t previous = 0;
    double total = 0.0;
};
