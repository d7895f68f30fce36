#include "game/screens/menu/PlayAgain.h"

#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/menu/MainMenu.h"

namespace sc = boost::statechart;

FsmStates::PlayAgain::PlayAgain(my_context context)
    : ConfirmationMenu<PlayAgain>(context, "/menu/play_again/layout.gui")
{
}

// A new game: the stored progress stays until the new game saves over it.
sc::result FsmStates::PlayAgain::react(const EventYes&)
{
    gameLoadsProgress = false;
    travellingBetweenZones = false;
    return transit<Game>();
}

sc::result FsmStates::PlayAgain::react(const EventNo&)
{
    return transit<MainMenu>();
}
