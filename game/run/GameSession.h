#pragma once

#include "game/run/FrameSteps.h"

// One run of the game after the data is mounted: the global objects in their fixed order of creation
// and destruction, and the frame loop between. The game's own session builds the real subsystems;
// tests record the order.
class GameSession : public FrameSteps
{
public:
    // Start-up, in this order.
    // The string table, the message catalogue, the managers, the sound and render systems and the
    // texture masks.
    virtual void createGlobals() = 0;
    // False when the game cannot run on this display (the player has been told).
    virtual bool createFsm() = 0;
    virtual void createHudResources() = 0;
    virtual void loadCursors() = 0;
    virtual void startFsm() = 0;

    // Shutdown, in this order (the deferred events are delivered twice between the first two).
    virtual void shutdownStatemachine() = 0;
    virtual void deleteHudResources() = 0;
    // Writes the player stores back.
    virtual void deleteFsm() = 0;
    // The font (and the font library), script, animation-set and animation managers.
    virtual void deleteManagers() = 0;
    virtual void deleteStrings() = 0;
};

class Timer;

// Runs the session from start-up to shutdown and returns the exit code: 0 after a normal end, 1 when
// the state machine could not be built or an exception ended the run. After an exception the shutdown
// still runs as far as it can, so the player stores are written.
int runGameSession(GameSession& session, Timer& frameTimer);
