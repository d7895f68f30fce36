#pragma once

#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace OuijiBoardStates
{
namespace ControlStates
{
// The board waits: a click on a word or a symbol sends the planchette there unless it rests there
// already; an inventory object has no use here.
struct Idle : sc::simple_state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<OuijiBoardEvents::SymbolClicked>,
                      sc::custom_reaction<OuijiBoardEvents::WordClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    sc::result react(const OuijiBoardEvents::SymbolClicked& event);
    sc::result react(const OuijiBoardEvents::WordClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

private:
    sc::result sendPlanchette(std::uint32_t id);
};
}
}
}
