#pragma once

#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>

namespace FsmStates
{
namespace VoodooCircleStates
{
namespace ControlStates
{
// A spell item from the inventory on the cursor: a free slot that fits it takes it, the doll only the
// central slot and every other item only a regular one; any other click puts it back.
struct ApplySpellItem : sc::state<ApplySpellItem, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<VoodooCircleEvents::IdleClick>,
                      sc::custom_reaction<VoodooCircleEvents::SpellSlotClicked>,
                      sc::custom_reaction<VoodooCircleEvents::ConduitSlotClicked>>
        reactions;

    // The item carried, set before the transition; emptied when the state goes.
    static boost::optional<std::size_t> item;

    explicit ApplySpellItem(my_context context);
    ~ApplySpellItem() override;
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const VoodooCircleEvents::IdleClick& event);
    sc::result react(const VoodooCircleEvents::SpellSlotClicked& event);
    sc::result react(const VoodooCircleEvents::ConduitSlotClicked& event);

    const boost::optional<std::size_t>& getItem() const { return carried; }

private:
    // While carrying, the garbage, the items lying in the circle and the moss cannot be hit; the slots
    // as Idle sets them.
    void setCarrying(bool carrying);
    bool carriesConduit() const;
    sc::result refuse();

    MinigameVoodooCircle& top;
    MinigameVoodooCircle::Record& data;
    boost::optional<std::size_t> carried;
};
}
}
}
