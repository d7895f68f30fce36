#pragma once

#include "game/minigames/dove_cote/MinigameDoveCote.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace DoveCoteStates
{
namespace ControlStates
{
// The rope on the cursor: put on the first or the last roll of the sequence with the dove in and every
// door closed, it is fastened there and the pulling begins; anything else puts it back.
struct ApplyRope : sc::state<ApplyRope, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<DoveCoteEvents::RollClicked>, sc::custom_reaction<DoveCoteEvents::IdleClick>,
                      sc::custom_reaction<DoveCoteEvents::LockPipeClicked>,
                      sc::custom_reaction<DoveCoteEvents::DoorClicked>,
                      sc::custom_reaction<DoveCoteEvents::BirdFeederClicked>>
        reactions;

    explicit ApplyRope(my_context context);
    // Left by a transition: a fastened rope stays on the cursor for the pulling, any other goes back.
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const DoveCoteEvents::RollClicked& event);
    sc::result react(const DoveCoteEvents::IdleClick& event);
    sc::result react(const DoveCoteEvents::LockPipeClicked& event);
    sc::result react(const DoveCoteEvents::DoorClicked& event);
    sc::result react(const DoveCoteEvents::BirdFeederClicked& event);

    bool isItemUsed() const { return itemUsed; }

private:
    sc::result elsewhere();

    bool itemUsed = false;
};

// The seeds on the cursor: put on the feeder, they lure the dove; anything else puts them back.
struct ApplySeeds : sc::state<ApplySeeds, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<DoveCoteEvents::BirdFeederClicked>,
                      sc::custom_reaction<DoveCoteEvents::IdleClick>, sc::custom_reaction<DoveCoteEvents::RollClicked>,
                      sc::custom_reaction<DoveCoteEvents::LockPipeClicked>,
                      sc::custom_reaction<DoveCoteEvents::DoorClicked>>
        reactions;

    explicit ApplySeeds(my_context context);
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const DoveCoteEvents::BirdFeederClicked& event);
    sc::result react(const DoveCoteEvents::IdleClick& event);
    sc::result react(const DoveCoteEvents::RollClicked& event);
    sc::result react(const DoveCoteEvents::LockPipeClicked& event);
    sc::result react(const DoveCoteEvents::DoorClicked& event);

private:
    sc::result elsewhere();

    bool itemUsed = false;
};
}
}
}
