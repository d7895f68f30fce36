#pragma once

#include "game/fsm/states/GameplayInteractive.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace PauseMenuStates
{
struct Closed;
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
};
}
}
