#include "game/run/GameSession.h"

#include "game/run/FrameLoop.h"

#include <exception>

namespace
{
const int sessionFailure = 1;

void shutDown(GameSession& session)
{
    session.shutdownStatemachine();
    session.flushDeferredEvents();
    session.flushDeferredEvents();
    session.deleteHudResources();
    session.deleteFsm();
    session.deleteManagers();
    session.deleteStrings();
}

// After a failure every step is tried on its own: one that throws must not keep the state machine
// (and with it the player stores) from being destroyed.
template <class Step>
void attempt(Step step)
{
    try
    {
        step();
    }
    catch (...)
    {
        // the run has already failed; a second failure changes nothing for the player
    }
}

void shutDownAfterFailure(GameSession& session)
{
    attempt([&] { session.shutdownStatemachine(); });
    attempt([&] { session.flushDeferredEvents(); });
    attempt([&] { session.flushDeferredEvents(); });
    attempt([&] { session.deleteHudResources(); });
    attempt([&] { session.deleteFsm(); });
    attempt([&] { session.deleteManagers(); });
    attempt([&] { session.deleteStrings(); });
}
}

int runGameSession(GameSession& session, Timer& frameTimer)
{
    try
    {
        session.createGlobals();
        if (!session.createFsm())
        {
            session.deleteManagers();
            session.deleteStrings();
            return sessionFailure;
        }
        session.createHudResources();
        session.loadCursors();
        session.startFsm();
        runFrameLoop(frameTimer, session);
        shutDown(session);
        return 0;
    }
    catch (const std::exception&)
    {
        shutDownAfterFailure(session);
        return sessionFailure;
    }
    catch (...)
    {
        shutDownAfterFailure(session);
        return sessionFailure;
    }
}
