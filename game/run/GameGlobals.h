#pragma once

#include "game/run/GameSession.h"

// The game's own session: creates the engine's global objects and the game state machine in their
// fixed order, runs each frame's work on them, and deletes them in the fixed order.
class GameGlobals : public GameSession
{
public:
    GameGlobals() = default;
    ~GameGlobals() override;
    GameGlobals(const GameGlobals&) = delete;
    GameGlobals& operator=(const GameGlobals&) = delete;

    void createGlobals() override;
    bool createFsm() override;
    void createHudResources() override;
    void loadCursors() override;
    void startFsm() override;

    bool paused() const override;
    void updateTree(double seconds) override;
    void updateSoundFx() override;
    void flushDeferredEvents() override;
    void updateFsm(double seconds) override;
    void updateCursor() override;
    void renderFrame() override;
    void updateSound() override;

    void shutdownStatemachine() override;
    void deleteHudResources() override;
    void deleteFsm() override;
    void deleteManagers() override;
    void deleteStrings() override;
};
