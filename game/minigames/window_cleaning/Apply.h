#pragma once

#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

#include "engine/core/Name.h"
#include "game/screens/HudEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace WindowCleaningStates
{
namespace ControlStates
{
// An inventory object other than the bowl on the cursor: the dry sponge released on the bowl gets
// wet, a sponge pressed on a section starts rubbing it, a click elsewhere puts the object back.
struct Apply : sc::state<Apply, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseUp>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseDown>,
                      sc::custom_reaction<WindowCleaningEvents::UnresolvedClick>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>>
        reactions;

    // The object the next entry takes, emptied by it.
    static boost::optional<Name<Gamecore::InventoryObject>> nextItem;
    // Set just before the wet sponge is taken again: that entry plays no pick sound.
    static bool suppressPickSound;

    explicit Apply(my_context context);
    // Left by a transition: the object leaves the cursor.
    void exit();

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseUp& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseDown& event);
    sc::result react(const WindowCleaningEvents::UnresolvedClick& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);

    const boost::optional<Name<Gamecore::InventoryObject>>& getItem() const { return item; }

private:
    sc::result makeSpongeWet();
    sc::result startCleaning(std::uint32_t id);
    sc::result putBack();

    boost::optional<Name<Gamecore::InventoryObject>> item;
    bool playPutSound = true;
};

// The bowl on the cursor: the next click anywhere on the scene puts it on the table.
struct ApplyMixtureAnywhere : sc::state<ApplyMixtureAnywhere, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<WindowCleaningEvents::SceneObjectMouseUp>,
                      sc::custom_reaction<WindowCleaningEvents::UnresolvedClick>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::SetCursor>>
        reactions;

    explicit ApplyMixtureAnywhere(my_context context);
    void exit();

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const WindowCleaningEvents::SceneObjectMouseUp& event);
    sc::result react(const WindowCleaningEvents::UnresolvedClick& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::SetCursor& event);

private:
    sc::result placeBowl();

    bool bowlPlacedNow = false;
    StateLiveness liveness;
};
}
}
}
