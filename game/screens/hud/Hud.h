#pragma once

#include "game/fsm/states/GameplayInteractive.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace HudStates
{
struct Invisible;
}

// The region of the HUD over the interactive gameplay.
struct Hud : sc::simple_state<Hud, GameplayInteractive::orthogonal<1>, HudStates::Invisible>
{
};

namespace HudStates
{
// The HUD shows nothing.
struct Invisible : sc::simple_state<Invisible, Hud>
{
    Invisible();
    ~Invisible();

    // The invisible HUD while it exists, else null.
    static Invisible* live();
};
}
}
