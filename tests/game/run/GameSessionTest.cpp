/*
 * Checks runGameSession's start-up, frame loop and teardown order. A session logs start-up and
 * shutdown steps and can make a chosen frame's Fsm update set the quit flag or throw. The startUp
 * and shutDown lists hold the expected order, and teardown after a quit and after an exception is
 * compared against the same list.
 */
#include "game/run/GameSession.h"

#include "engine/core/QuitRequested.h"
#include "engine/core/TimerBoost.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Records start-up and shutdown steps (not the steps of each frame). The Fsm update of a chosen frame
// asks to quit or throws.
class RecordingSession : public GameSession
{
public:
    void createGlobals() override { log.push_back("globals"); }
    bool createFsm() override
    {
        log.push_back("createFsm");
        return fsmCreated;
    }
    void createHudResources() override { log.push_back("createHud"); }
    void loadCursors() override { log.push_back("cursors"); }
    void startFsm() override
    {
        log.push_back("start");
        running = true;
    }

    bool paused() const override { return false; }
    void updateTree(double) override {}
    void updateSoundFx() override {}
    void flushDeferredEvents() override
    {
        // Flushes are logged only once shutdownStatemachine has cleared running, so per-frame
        // flushes stay out of the log and only the teardown's are counted.
        if (!running)
            log.push_back("flush");
    }
    void updateFsm(double) override
    {
        ++frames;
        // Frames count from 1, so quitFrame 3 stops after the third update; the default of -1
        // never matches.
        if (frames == quitFrame)
            quitRequested() = true;
        if (frames == throwFrame)
            throw std::runtime_error("bad data file");
    }
    void updateCursor() override {}
    void renderFrame() override {}
    void updateSound() override {}

    void shutdownStatemachine() override
    {
        running = false;
        log.push_back("shutdownEvent");
    }
    void deleteHudResources() override
    {
        log.push_back("deleteHud");
        if (hudDeletionThrows)
            throw std::runtime_error("second failure");
    }
    void deleteFsm() override { log.push_back("deleteFsm"); }
    void deleteManagers() override { log.push_back("deleteManagers"); }
    void deleteStrings() override { log.push_back("deleteStrings"); }

    bool fsmCreated = true;
    int quitFrame = -1;
    int throwFrame = -1;
    bool hudDeletionThrows = false;
    bool running = false;
    int frames = 0;
    Log log;
};

class GameSessionRun : public ::testing::Test
{
protected:
    void SetUp() override { quitRequested() = false; }
    void TearDown() override { quitRequested() = false; }

    Platform::ManualClock clock;
    TimerBoost timer{clock};
    RecordingSession session;
};

const Log startUp = {"globals", "createFsm", "createHud", "cursors", "start"};
// After the shutdown event come two flushes, then deletion from HUD down to strings.
const Log shutDown = {"shutdownEvent", "flush", "flush", "deleteHud", "deleteFsm", "deleteManagers", "deleteStrings"};

Log concat(Log a, const Log& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}

TEST_F(GameSessionRun, QuitEndsTheLoopAndTearsDownInOrder)
{
    session.quitFrame = 3;
    EXPECT_EQ(runGameSession(session, timer), 0);
    EXPECT_EQ(session.frames, 3);
    EXPECT_EQ(session.log, concat(startUp, shutDown));
}

TEST_F(GameSessionRun, NoStateMachineMeansNoLoopAndAFailingExit)
{
    session.fsmCreated = false;
    EXPECT_EQ(runGameSession(session, timer), 1);
    EXPECT_EQ(session.frames, 0);
    // Without a state machine there is no HUD, no cursors, no start and no loop, and only managers
    // and strings are deleted.
    EXPECT_EQ(session.log, (Log{"globals", "createFsm", "deleteManagers", "deleteStrings"}));
}

TEST_F(GameSessionRun, ExceptionStillDestroysTheStateMachineAndFails)
{
    session.throwFrame = 2;
    session.hudDeletionThrows = true;
    EXPECT_EQ(runGameSession(session, timer), 1);
    // A throw in frame 2 and another in deleteHud still leave every later teardown step logged.
    EXPECT_EQ(session.log, concat(startUp, shutDown)) << "every step is tried, even after a second failure";
}
