#include "game/screens/menu/MainMenu.h"

#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/loading/Loading.h"

FsmStates::sc::result FsmStates::MainMenu::react(const EventGotoLoadingScreen& event)
{
    gameLoadsProgress = event.loadProgress;
    travellingBetweenZones = false;
    return transit<Game>();
}
