/*
 * Drives the game's frames. Each frame takes a clamped time step and updates the tree, then stops
 * if a quit was asked. Otherwise it runs the remaining steps in a fixed order until a quit.
 */
#include "game/run/FrameLoop.h"

#include "engine/core/QuitRequested.h"
#include "engine/core/Timer.h"
#include "game/run/FrameSteps.h"
#include "platform/QuitSignals.h"

#include <algorithm>

double nextFrameTime(Timer& timer, bool paused)
{
    if (paused)
        timer.reset();
    if (timer.hold)
        return 0.0;
    // A 2-second tick after a stall becomes 0.5, so no update sees a larger jump; a negative tick
    // becomes 0.
    return std::clamp(timer.tick(), 0.0, maxFrameTime);
}

bool runFrame(Timer& timer, FrameSteps& steps)
{
    double seconds = nextFrameTime(timer, steps.paused());
    steps.updateTree(seconds);
    // A quit signal (a logout, Ctrl+C) ends the game as its closed window does: through the shutdown.
    if (Platform::quitSignalReceived())
        quitRequested() = true;
    if (quitRequested())
        return false;
    steps.updateSoundFx();
    // Deferred events are flushed before and after the machine's update, so events queued by
    // earlier steps and by the update itself are delivered before the cursor and the drawing.
    steps.flushDeferredEvents();
    steps.updateFsm(seconds);
    steps.flushDeferredEvents();
    steps.updateCursor();
    steps.renderFrame();
    steps.updateSound();
    return true;
}

void runFrameLoop(Timer& timer, FrameSteps& steps)
{
    while (runFrame(timer, steps))
    {
    }
}
