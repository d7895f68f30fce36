#include "game/run/GameGlobals.h"

#include "engine/core/UpdateHandler.h"
#include "engine/render/TextureMaskMan.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudResources.h"

GameGlobals::~GameGlobals()
{
    // A session ended by an exception before its shutdown still must not leak the globals.
    delete hudResources;
    hudResources = nullptr;
    delete fsm;
    fsm = nullptr;
}

void GameGlobals::createGlobals()
{
    TextureMaskMan::instance();
}

bool GameGlobals::createFsm()
{
    return ::createFsm();
}

void GameGlobals::createHudResources()
{
    ::createHudResources();
}

void GameGlobals::loadCursors()
{
    fsm->loadCursors();
}

void GameGlobals::startFsm()
{
    fsm->start();
}

bool GameGlobals::paused() const
{
    return fsm->paused;
}

void GameGlobals::updateTree(double seconds)
{
    UpdateHandler::root().update(seconds);
}

void GameGlobals::updateSoundFx()
{
}

void GameGlobals::flushDeferredEvents()
{
    if (fsm) // also part of the shutdown, which runs after a failed start-up as well
        fsm->flushDeferredEvents();
}

void GameGlobals::updateFsm(double seconds)
{
    fsm->update(seconds);
}

void GameGlobals::updateCursor()
{
    fsm->updateCursor();
}

void GameGlobals::renderFrame()
{
}

void GameGlobals::updateSound()
{
}

void GameGlobals::shutdownStatemachine()
{
    if (fsm)
        fsm->processEvent(FsmEvents::ShutdownStatemachine());
}

void GameGlobals::deleteHudResources()
{
    delete hudResources;
    hudResources = nullptr;
}

void GameGlobals::deleteFsm()
{
    delete fsm;
    fsm = nullptr;
}

void GameGlobals::deleteManagers()
{
}

void GameGlobals::deleteStrings()
{
}
