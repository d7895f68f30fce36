#pragma once

#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace WindowCleaningStates
{
namespace ControlStates
{
// Nothing carried: an inventory click takes the object (the bowl into ApplyMixtureAnywhere, any
// other into Apply), a click on the window or the empty table tells what is missing.
struct Idle : sc::simple_state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseUp>>
        reactions;

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseUp& event);
};
}
}
}
