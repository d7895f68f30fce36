#pragma once

#include "engine/core/Name.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/TransiterTyped.h"
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/puzzles/frame/PickUpInventoryObject.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <utility>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

// The inner state of a minigame's Control S that holds an inventory object the minigame has no use
// for: the object hangs on the cursor and is selected in the HUD until the player clicks the scene,
// a part of the HUD without function, or another object of the strip (which the state returned to
// then receives). Its input handler (priority 5) is asked before the Control's.
template <class S>
struct UselessApply : sc::state<UselessApply<S>, S>
{
    typedef sc::state<UselessApply<S>, S> base_type;
    typedef typename base_type::my_context my_context;

    struct EventGoBack : sc::event<EventGoBack> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>, sc::custom_reaction<EventGoBack>>
        reactions;

    static const int handlerPriority = 5;

    // The entry's arguments: the way back and the object taken; emptied by the entry.
    static const Transiter<UselessApply>* goBack;
    static boost::optional<Name<Gamecore::InventoryObject>> object;
    // Where the left button was released to put the object back (window pixels); emptied by the entry.
    static boost::optional<std::pair<int, int>> releasePosition;

    static void clearSlots()
    {
        goBack = nullptr;
        object = boost::none;
        releasePosition = boost::none;
    }

    // Leaves `from` for this state with the object; the way back returns to Back.
    template <class Back>
    static sc::result enter(Back& from, const Name<Gamecore::InventoryObject>& taken)
    {
        static const MinigameSlots::Registration registration(&clearSlots);
        static const TransiterTyped<UselessApply, Back> back;
        goBack = &back;
        object = taken;
        return from.template transit<UselessApply>();
    }

    explicit UselessApply(my_context context) : base_type(context), way(goBack)
    {
        static const MinigameSlots::Registration registration(&clearSlots);
        Fsm& machine = this->outermost_context();
        if (object)
        {
            held = *object;
            pickUpInventoryObject(machine, *object);
        }
        else
        {
            currentCursorRequest().objectHeld = true;
            playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::pickSound);
        }
        clearSlots();
    }

    // Left by a transition: the object goes back.
    void exit() { dropCarriedInventoryObject(this->outermost_context()); }

    sc::result react(const FsmEvents::MouseEvent& event)
    {
        this->outermost_context().addPrioritizedHandler(
            makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onMouse(event); }));
        return this->forward_event();
    }
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked&) { return goBackNow(); }
    sc::result react(const FsmEvents::InventoryObjectClicked& event)
    {
        this->outermost_context().postDeferredEvent(event);
        return goBackNow();
    }
    sc::result react(const EventGoBack&) { return goBackNow(); }

    // The object held while the state lasts.
    const boost::optional<Name<Gamecore::InventoryObject>>& getObject() const { return held; }

private:
    sc::result goBackNow()
    {
        if (!way)
            return this->discard_event();
        return way->transit(*this);
    }

    bool onMouse(const FsmEvents::MouseEvent& event)
    {
        static const int leftUp = 1;
        if (event.type != leftUp)
            return false;
        releasePosition = std::make_pair(event.x, event.y);
        this->outermost_context().postDeferredEvent(EventGoBack());
        const CursorRequest& request = currentCursorRequest();
        return request.objectHeld && !request.overlayOpen;
    }

    const Transiter<UselessApply>* way;
    boost::optional<Name<Gamecore::InventoryObject>> held;
    StateLiveness liveness;
};

template <class S>
const Transiter<UselessApply<S>>* UselessApply<S>::goBack = nullptr;
template <class S>
boost::optional<Name<Gamecore::InventoryObject>> UselessApply<S>::object;
template <class S>
boost::optional<std::pair<int, int>> UselessApply<S>::releasePosition;
}
