#pragma once

#include "game/minigames/skulls_obey/MinigameSkullsObey.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace SkullsObeyStates
{
namespace ControlStates
{
// The wheel waits: a click on another skull turns the wheel there, a click on the wheel tells how it is
// played while the lid is closed, and the reward of the opened wheel is taken; an inventory object has
// no use here.
struct Idle : sc::simple_state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SkullsObeyEvents::WheelClicked>,
                      sc::custom_reaction<SkullsObeyEvents::SkullClicked>,
                      sc::custom_reaction<SkullsObeyEvents::RewardClicked>>
        reactions;

    static const char* const wheelHint;
    static const char* const idleClickSound;

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const SkullsObeyEvents::WheelClicked& event);
    sc::result react(const SkullsObeyEvents::SkullClicked& event);
    sc::result react(const SkullsObeyEvents::RewardClicked& event);
};
}
}
}
