#pragma once

#include "game/minigames/leeches/MinigameLeeches.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace LeechesPuzzleStates
{
namespace ControlStates
{
// Nothing in hand: an orange from the inventory is taken to catch a leech, any other object has no
// use; clicks on the leeches, the bucket and the tablecloth give their hints, and the roll finishes
// the solved puzzle.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::LeechClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::BucketClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::TableClothClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::RollClicked>>
        reactions;

    // Set when an object of no use was taken: the way back tells when it was put down on a leech.
    static bool wrongItem;
    static void clearSlots() { wrongItem = false; }

    explicit Idle(my_context context);

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const LeechesPuzzleEvents::LeechClicked& event);
    sc::result react(const LeechesPuzzleEvents::BucketClicked& event);
    sc::result react(const LeechesPuzzleEvents::TableClothClicked& event);
    sc::result react(const LeechesPuzzleEvents::RollClicked& event);

private:
    MinigameLeeches& top;
};
}
}
}
