#include "game/run/GameGlobals.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/core/UpdateHandler.h"
#include "engine/render/FontMan.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundSystemAL.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudResources.h"
#include "game/scripting/LuaFsmMan.h"
#include "platform/MemoryReturn.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowError.h"

#include <exception>

GameGlobals::~GameGlobals()
{
    // The session deletes everything on every path; this only guards against a step that never ran.
    deleteHudResources();
    deleteFsm();
    deleteManagers();
    deleteStrings();
}

void GameGlobals::createGlobals()
{
    Platform::returnLargeBlocksToSystem();
    stringBase = new StringBase();
    GetTextExt::instance().load("mirewick.mo");
    animationMan = new AnimationMan();
    animationSetMan = new AnimationSetMan();
    luaFsmMan = new LuaFsmMan();
    fontMan = new FontMan();
    SoundSystemAL::instance();
    try
    {
        RenderSystemDX::instance();
    }
    catch (const std::exception& error)
    {
        // No device or no display: the game cannot run, and the player is told why.
        Platform::showMessageBox("Mirewick Derezud", error.what());
        throw;
    }
    // Every picture decoded from now on gets its hit mask (the render system made the texture manager).
    TextureMaskMan& masks = TextureMaskMan::instance();
    if (textureMan)
        textureMan->imageLoadListeners.connect(&masks);
}

bool GameGlobals::createFsm()
{
    try
    {
        return ::createFsm();
    }
    catch (const Platform::WindowError& error)
    {
        Platform::showMessageBox("Mirewick Derezud", error.what());
        throw;
    }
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
    ::updateSoundFx(soundFxList());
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
    renderSystem->renderFrame();
}

void GameGlobals::updateSound()
{
    SoundSystem* sound = SoundSystem::instance();
    sound->updateThreads();
    sound->update();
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
    // The texture manager outlives the game (the render system stays for the process): the masks leave
    // its listeners, so that a game started again in this process makes each mask once, from the image as
    // decoded (making one flips the image).
    TextureMaskMan::instance().disconnectAll();
    // The font library goes with the last font, which the manager's cache holds.
    delete fontMan;
    fontMan = nullptr;
    delete luaFsmMan;
    luaFsmMan = nullptr;
    delete animationSetMan;
    animationSetMan = nullptr;
    delete animationMan;
    animationMan = nullptr;
}

void GameGlobals::deleteStrings()
{
    delete stringBase;
    stringBase = nullptr;
}
