#pragma once

#include "game/fsm/StateLiveness.h"
#include "game/screens/location/Location.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace LocationStates
{
// The player plays the location: clicks and pointer moves go to the scripts of the object in front
// under the pointer, and choosing a carried object in the HUD puts it on the cursor (`Apply`).
struct Normal : sc::state<Normal, Location>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::GotoRevealSpiritsMode>>
        reactions;

    // Set by a mode that ends while the left button is still held: the release of that press must not
    // reach an object. Read and cleared by the next entry.
    static bool swallowNextLeftUp;

    explicit Normal(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::GotoRevealSpiritsMode& event);

    bool isSwallowingLeftUp() const { return swallowLeftUp; }
    // Empties the argument slots of the modes.
    static void clearSlots();

private:
    // The prioritised mouse handler; it never consumes the input.
    bool onMouse(const FsmEvents::MouseEvent& event);

    bool swallowLeftUp = false;
    StateLiveness liveness;
};

// A carried object hangs on the cursor: a left release applies it to the object in front under the
// pointer, or to the whole location when the location has an apply-anywhere script for it; a right
// release or a click on a bare part of the HUD puts it back.
struct Apply : sc::state<Apply, Location>
{
    struct EventGotoNormal : sc::event<EventGotoNormal> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>, sc::custom_reaction<EventGotoNormal>,
                      sc::custom_reaction<FsmEvents::GotoRevealSpiritsMode>>
        reactions;

    // The object the next entry holds, read and cleared by it.
    static boost::optional<const Gamecore::InventoryObject*> nextInventoryObject;

    explicit Apply(my_context context);
    // Leaving by a transition: the object leaves the cursor.
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const EventGotoNormal& event);
    sc::result react(const FsmEvents::GotoRevealSpiritsMode& event);

    const Gamecore::InventoryObject* getInventoryObject() const { return inventoryObject; }

private:
    // The prioritised handlers: the mouse one consumes every input, the cursor one only with an
    // apply-anywhere script for the held object.
    bool onMouse(const FsmEvents::MouseEvent& event);
    bool onSetCursor();
    // Puts the object back and returns to `Normal`; the state is gone afterwards.
    void dropAndLeave();

    const Gamecore::InventoryObject* inventoryObject = nullptr;
    // A release already offered again once: it is not offered again.
    bool releaseOfferedAgain = false;
    StateLiveness liveness;
};
}
}
