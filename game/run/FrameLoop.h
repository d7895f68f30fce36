#pragma once

class FrameSteps;
class Timer;

// The longest frame time the game ever sees, in seconds.
constexpr double maxFrameTime = 0.5;

// The frame time for this frame: 0 while paused (the timer restarts, so the first frame after the
// pause measures from the last paused frame) or held, otherwise the timer's tick, kept in
// [0, maxFrameTime].
double nextFrameTime(Timer& timer, bool paused);

// Runs one frame. Returns false, after the update tree, when the game has asked to quit or a quit signal
// has arrived (which then counts as the game's quit request); the rest of the frame then does not run.
bool runFrame(Timer& timer, FrameSteps& steps);

// Runs frames until the game asks to quit.
void runFrameLoop(Timer& timer, FrameSteps& steps);
