#pragma once

#include "game/screens/menu/Menu.h"

namespace FsmStates
{
// The options screen of the menus.
struct OptionsMenu : sc::simple_state<OptionsMenu, Menu>
{
};
}
