#pragma once

#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace OuijiBoardStates
{
namespace ControlStates
{
// The board is open and empty; Control takes the click on it. An inventory object has no use here.
struct Opened : sc::simple_state<Opened, Control>
{
    typedef sc::custom_reaction<FsmEvents::InventoryObjectClicked> reactions;

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};
}
}
}
