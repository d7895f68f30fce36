#pragma once

#include "game/minigames/rats/MinigameRats.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace RatsPuzzleStates
{
namespace ControlStates
{
// Waiting for the player: a mirror turns one position and the light is traced anew (Init); a rat or
// the sack answer with a hint (the sack's own once the rats have fled); an inventory object has no use here.
struct Idle : sc::simple_state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<RatsPuzzleEvents::MirrorClicked>,
                      sc::custom_reaction<RatsPuzzleEvents::RatClicked>,
                      sc::custom_reaction<RatsPuzzleEvents::SeedsClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    static const char* const mirrorMoveSound1;
    static const char* const mirrorMoveSound2;

    sc::result react(const RatsPuzzleEvents::MirrorClicked& event);
    sc::result react(const RatsPuzzleEvents::RatClicked& event);
    sc::result react(const RatsPuzzleEvents::SeedsClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};
}
}
}
