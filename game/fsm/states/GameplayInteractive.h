#pragma once

#include "game/fsm/states/Gameplay.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
struct GameplayScenario;
struct Hud;
struct Book;
struct Dialog;
struct PauseMenu;

// The player is in control: the scene played in, the HUD, the books, the dialogs and the pause menu
// run side by side, built in this order.
struct GameplayInteractive : sc::state<GameplayInteractive, Gameplay, mpl::list<GameplayScenario, Hud, Book, Dialog, PauseMenu>>
{
    // The HUD shows itself at the next delivery.
    explicit GameplayInteractive(my_context context);
};
}
