#pragma once

#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace VoodooDollStates
{
namespace ControlStates
{
// Nothing carried: an ingredient taken from the inventory goes on the cursor, any other inventory object
// is held uselessly; once every ingredient lies on the doll a click on one takes it off again to add it
// into the middle. Any other click tells what is still to do.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<VoodooDollEvents::SceneObjectClicked>,
                      sc::custom_reaction<VoodooDollEvents::IdleClick>>
        reactions;

    explicit Idle(my_context context);

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const VoodooDollEvents::SceneObjectClicked& event);
    sc::result react(const VoodooDollEvents::IdleClick& event);

private:
    void showIdleHint();
};

// One ingredient on the cursor: the next click decides where it goes. While placing, the central one
// goes only into the middle, where it is added at once, and the others only onto the pentagram or a
// side slot, landing on the free side slot nearest to the click; while combining only the next one in
// the configured order is taken into the middle. Anything else puts it back.
struct ApplyIngredient : sc::state<ApplyIngredient, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<VoodooDollEvents::SceneObjectClicked>,
                      sc::custom_reaction<VoodooDollEvents::IdleClick>>
        reactions;

    // The entry's argument: the ingredient's index; emptied by the state's destruction.
    static boost::optional<unsigned> nextIngredient;

    explicit ApplyIngredient(my_context context);
    ~ApplyIngredient();
    // Left by a transition: the ingredient leaves the cursor.
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const VoodooDollEvents::SceneObjectClicked& event);
    sc::result react(const VoodooDollEvents::IdleClick& event);

    unsigned getIngredient() const { return ingredient; }

private:
    sc::result addIntoMiddle();

    unsigned ingredient = 0;
};
}
}
}
