#pragma once

#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace CellarDoorsStates
{
namespace ControlStates
{
// The ash on the cursor: put on the door it leaves the inventory and the cover starts to fade; a click
// anywhere else, on the HUD or on another inventory object puts it back.
struct ApplyAsh : sc::state<ApplyAsh, Control>
{
    typedef mpl::list<sc::custom_reaction<CellarDoorsEvents::DoorsClicked>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<CellarDoorsEvents::IdleClick>>
        reactions;

    static const char* const ashesUseSound;

    explicit ApplyAsh(my_context context);
    // Left by a transition: the used ash is heard on the door, an unused one goes back.
    void exit();

    sc::result react(const CellarDoorsEvents::DoorsClicked& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const CellarDoorsEvents::IdleClick& event);

private:
    bool applied = false;
};
}
}
}
