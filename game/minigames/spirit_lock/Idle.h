#pragma once

#include "game/minigames/spirit_lock/MinigameSpiritLock.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace SpiritLockStates
{
namespace ControlStates
{
// The lock waits: a piece taken from the inventory goes onto the cursor, another object hangs there
// uselessly, an empty slot clicked with nothing tells what is missing, and a press on the assembled lock
// starts its turn.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SpiritLockEvents::EmptyPieceSlotClicked>,
                      sc::custom_reaction<SpiritLockEvents::AssembledLockClicked>>
        reactions;

    static const char* const idleClickSound;
    // Set when an object without use here is taken; the next entry tells the player so when the object
    // was put back with a click on a slot, and clears it.
    static bool wrongItemTaken;
    static void clearSlots() { wrongItemTaken = false; }

    explicit Idle(my_context context);

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const SpiritLockEvents::EmptyPieceSlotClicked& event);
    sc::result react(const SpiritLockEvents::AssembledLockClicked& event);

private:
    MinigameSpiritLock& top;
};
}
}
}
