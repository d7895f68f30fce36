/*
 * Runs the game state: its entry starts the loading job and consumes the menu's continue flag, its
 * updates sum the play time, and its destruction saves and frees the game data.
 */
#include "game/fsm/states/Game.h"

#include "game/data/GameData.h"
#include "game/data/GameInitJob.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/MainIdle.h"
#include "game/screens/loading/Loading.h"
#include "game/scripting/ScriptCalls.h"

namespace
{
// Set in the constructor and cleared first in the destructor, so live() gives null while the state
// is being torn down.
FsmStates::Game* liveGame = nullptr;
}

FsmStates::Game::Game(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    const bool continues = gameLoadsProgress.value_or(false);
    if (!continues)
        this->context<Main>().unreadableProgressProfile = boost::none;
    Loading::addTask(new GameInitJob(continues ? &machine.profiles : nullptr));
    // The slot is consumed here: a later entry with no new menu choice gets false from value_or
    // and starts a new game.
    gameLoadsProgress = boost::none;
    liveGame = this;
}

FsmStates::Game::~Game()
{
    liveGame = nullptr;
    if (gameData)
    {
        // Progress is saved before the data is freed, and gameData is nulled so later checks see
        // no running game.
        gameData->saveProgress(outermost_context().profiles);
        delete gameData;
        gameData = nullptr;
    }
}

void FsmStates::Game::exit()
{
    const bool finished = gameData && gameData->gameFinished;
    outermost_context().postDeferredEvent(FsmEvents::TallyhookExitGame(playTime, finished ? 1 : 0));
}

FsmStates::Game* FsmStates::Game::live()
{
    return liveGame;
}

FsmStates::sc::result FsmStates::Game::react(const FsmEvents::ExecuteScript& event)
{
    runScriptFile(event.scriptPath);
    return discard_event();
}

FsmStates::sc::result FsmStates::Game::react(const FsmEvents::Update& event)
{
    // The frame number makes a frame's seconds count once. Example: two updates of frame 7 of
    // 0.016 s each add 0.016.
    if (!lastFrame || *lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        playTime += event.seconds;
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::Game::react(const FsmEvents::ShutdownStatemachine&)
{
    return transit<MainIdle>();
}
