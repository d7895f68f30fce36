#pragma once

// The frame timer's interface: frame time for the loop, and a reset that states and the resource
// package use so that their own long work does not count as frame time.
class Timer
{
public:
    virtual ~Timer() = default;

    // The next tick measures from the moment of that tick (it returns 0).
    virtual void reset() = 0;
    // The sum of every value tick has returned.
    virtual double totalSeconds() const = 0;
    // Seconds since the previous tick.
    virtual double tick() = 0;
    // The reading of the monotonic clock the timer measures on, in seconds: deadlines that must pass
    // in real time (paused time included) are set on it. A timer without a clock of its own gives its
    // total.
    virtual double clockSeconds() const { return totalSeconds(); }

    // Set by the game window while the user moves or sizes it: the loop then takes a frame time of
    // 0 without ticking.
    bool hold = false;
};

// The frame timer of the running game; set by the start-up code.
extern Timer* frameTimer;
