#pragma once

#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace VoodooCircleStates
{
namespace ControlStates
{
// The circle waits: the chalk taken from the inventory draws while the circle is cleared and a shape
// is left to draw; any other object is held without use.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Idle(my_context context) : my_base(context) {}

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};
}
}
}
