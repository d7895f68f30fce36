#pragma once

// The real game, started the way the game starts, for the measuring programs: the data mounted from
// the folders beside the executable (with optional folders of the program's own in front), a fresh
// per-user data folder, the game's own global objects and state machine, and frames run through the
// game's frame loop body. Unlike the tests' driver it needs no test framework, so it runs from the
// optimised build that script/play makes.

#include "engine/core/TimerBoost.h"
#include "game/fsm/Fsm.h"
#include "platform/Clock.h"

#include <memory>
#include <string>
#include <vector>

class BenchGame
{
public:
    // `front` folders are searched before the game's data, the last one first. With a clock the
    // frame time is whatever that clock says; without one it is the steady clock's.
    explicit BenchGame(const std::vector<std::string>& front = {}, const Platform::Clock* clock = nullptr);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when the data could not be mounted; whyNot() says why.
    bool ready() const { return why.empty(); }
    const std::string& whyNot() const { return why; }

    // The game's start-up, from the string table to the machine's entry into its first state. With
    // `offscreen` the game window's frames stay in its back buffer (neither shown nor paced).
    Fsm& start(bool offscreen);
    Fsm& machine() const;

    // One frame of the game's frame loop; false when the game asked to quit.
    bool frame();
    // Frames until a state of that type is active (at most `frames`); true when it is.
    template <class State>
    bool runUntil(unsigned frames)
    {
        for (unsigned i = 0; i < frames && !state<State>(); ++i)
            frame();
        return state<State>() != nullptr;
    }
    template <class State>
    const State* state() const
    {
        return machine().template state_cast<const State*>();
    }

    // A left click at (x, y) through the window's input handlers, as the window delivers it.
    void click(int x, int y);
    // A key (virtual-key code) pressed and released, as the window delivers it.
    void press(unsigned key);

    // What the drawing step (every window's stages and present) of the last frame took.
    struct FrameCost
    {
        double cpuSeconds = 0.0;  // on this thread
        double wallSeconds = 0.0;
    };
    const FrameCost& lastRenderCost() const { return renderCost; }

    // The per-user data folder of this run.
    const std::string& userDataFolder() const { return userData; }

    // The process's peak resident set so far, in KiB (VmHWM), 0 when it cannot be read.
    static long peakResidentKiB();
    // CPU time of the calling thread, in seconds.
    static double threadCpuSeconds();
    // Microseconds on the steady clock (CLOCK_MONOTONIC, shared by every process of the machine).
    static long long nowMicroseconds();

private:
    class Session;

    std::string why;
    std::string userData;
    bool treeStarted = false;
    std::unique_ptr<TimerBoost> timer;
    FrameCost renderCost;
    std::unique_ptr<Session> session;
};
