#pragma once

// The work of one frame, in the order the frame loop calls it. The game's own implementation calls
// the engine and the state machine; tests record the calls.
class FrameSteps
{
public:
    virtual ~FrameSteps() = default;

    // The pause menu is open: frame time is 0 and the timer restarts every frame.
    virtual bool paused() const = 0;
    virtual void updateTree(double seconds) = 0;
    // Finished one-shot sounds fire their finish hooks and are removed.
    virtual void updateSoundFx() = 0;
    virtual void flushDeferredEvents() = 0;
    virtual void updateFsm(double seconds) = 0;
    virtual void updateCursor() = 0;
    // Draws every render window and pumps its messages; applies display-mode changes.
    virtual void renderFrame() = 0;
    virtual void updateSound() = 0;
};
