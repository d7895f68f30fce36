#pragma once

#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/states/GameplayInteractive.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/transition.hpp>

namespace FsmStates
{
namespace PauseMenuStates
{
struct Closed;
struct Open;
}

// The region of the pause menu.
struct PauseMenu : sc::simple_state<PauseMenu, GameplayInteractive::orthogonal<4>, PauseMenuStates::Closed>
{
};

namespace PauseMenuStates
{
// The pause menu is not shown.
struct Closed : sc::simple_state<Closed, PauseMenu>
{
    typedef mpl::list<sc::transition<PauseMenuEvents::Open, Open>, sc::custom_reaction<PauseMenuEvents::Close>>
        reactions;

    // Nothing to close.
    sc::result react(const PauseMenuEvents::Close&) { return discard_event(); }
};

// The pause menu is shown. It shows nothing yet and does not pause the game: a focus loss leaves the
// game running until the menu itself exists.
struct Open : sc::simple_state<Open, PauseMenu>
{
};
}
}
