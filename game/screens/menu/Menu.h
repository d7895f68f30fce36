#pragma once

#include "game/fsm/states/Main.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace sc = boost::statechart;

struct MainMenu;

// The menu screens outside a game.
struct Menu : sc::simple_state<Menu, Main, MainMenu>
{
};
}
