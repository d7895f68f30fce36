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
// Nothing in hand: the player looks at the feeder and the rolls, works the lock pipes and the doors,
// and takes the rope or the seeds from the inventory; any other object is of no use here.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<DoveCoteEvents::BirdFeederClicked>,
                      sc::custom_reaction<DoveCoteEvents::RollClicked>,
                      sc::custom_reaction<DoveCoteEvents::LockPipeClicked>,
                      sc::custom_reaction<DoveCoteEvents::DoorClicked>, sc::custom_reaction<DoveCoteEvents::IdleClick>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    // Set just before an object goes to the useless state; the next entry tells what went wrong when
    // that state was left by a click.
    static bool wrongItemShown;

    explicit Idle(my_context context);

    sc::result react(const DoveCoteEvents::BirdFeederClicked& event);
    sc::result react(const DoveCoteEvents::RollClicked& event);
    sc::result react(const DoveCoteEvents::LockPipeClicked& event);
    sc::result react(const DoveCoteEvents::DoorClicked& event);
    sc::result react(const DoveCoteEvents::IdleClick& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

private:
    // A rope threaded but not fastened at both rings holds the doors as they are.
    bool ropeHoldsDoors() const;

    MinigameDoveCote& top;
    Gamecore::Minigames::Puzzles::DoveCote::Minigame& data;
};
}
}
}
