#pragma once

#include "game/screens/menu/Menu.h"

namespace FsmStates
{
// The credits, shown from the main menu and at the end of the game.
struct Credits : sc::simple_state<Credits, Menu>
{
};
}
