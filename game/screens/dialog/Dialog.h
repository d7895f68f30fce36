#pragma once

#include "game/fsm/states/GameplayInteractive.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace DialogStates
{
struct Closed;
}

// The region of the dialogs and the travel map.
struct Dialog : sc::simple_state<Dialog, GameplayInteractive::orthogonal<3>, DialogStates::Closed>
{
};

namespace DialogStates
{
// No dialog is open.
struct Closed : sc::simple_state<Closed, Dialog>
{
};
}

// The travel map.
struct Carriage : sc::simple_state<Carriage, Dialog>
{
};
}
