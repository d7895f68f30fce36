/*
 * Reacts to clicks while nothing is held. The feeder and the rolls only give hints, a lock pipe
 * toggles its door and redraws through Init, and an open door leads to WatchResults. Inventory
 * clicks choose the rope state, the seeds state or the useless-item state. The useless case sets
 * the static wrongItemShown, so the next Idle entry can post a hint.
 */
#include "game/minigames/dove_cote/Idle.h"

#include "game/minigames/dove_cote/ApplyItem.h"
#include "game/minigames/dove_cote/DoveCoteSceneNames.h"
#include "game/minigames/dove_cote/WatchResults.h"

#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

namespace
{
void resetWrongItem()
{
    FsmStates::DoveCoteStates::ControlStates::Idle::wrongItemShown = false;
}

// Hands resetWrongItem to the slot registration, so the flag can be cleared from outside this
// state.
const MinigameSlots::Registration wrongItemRegistration(&resetWrongItem);
}

bool FsmStates::DoveCoteStates::ControlStates::Idle::wrongItemShown = false;

FsmStates::DoveCoteStates::ControlStates::Idle::Idle(my_context context)
    : my_base(context), top(this->context<MinigameDoveCote>()), data(*top.data)
{
    // The hint is posted, not shown, and only when UselessApply<Control>::releasePosition is set;
    // the flag is cleared either way, so the hint appears once.
    if (wrongItemShown && UselessApply<Control>::releasePosition)
        top.postHint(data.doveInside ? "wrong_item_dove_inside" : "wrong_item_no_dove");
    wrongItemShown = false;
}

bool FsmStates::DoveCoteStates::ControlStates::Idle::ropeHoldsDoors() const
{
    return !data.rope.empty() && !data.isRopeSecuredOnBothRings();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const DoveCoteEvents::BirdFeederClicked&)
{
    top.playSound(MinigameDoveCote::clickSound);
    top.showHint(data.doveInside ? "click_full_bird_feeder" : "click_empty_bird_feeder");
    return discard_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const DoveCoteEvents::RollClicked&)
{
    top.playSound(MinigameDoveCote::clickSound);
    if (!data.doveInside)
        top.showHint("no_dove_inside");
    else if (data.rope.empty())
        top.showHint("need_rope");
    else if (data.isRopeSecuredOnBothRings())
        top.showHint("rope_secured_on_both_rings");
    return discard_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const DoveCoteEvents::LockPipeClicked& event)
{
    top.playSound(MinigameDoveCote::clickSound);
    // Pipes and doors stay as they are while the rope holds them, and an index past the doors is
    // dropped.
    if (ropeHoldsDoors() || event.index >= data.doorClosed.size())
        return discard_event();
    if (!data.doveInside)
    {
        top.showHint("need_to_lure_dove_before_closing_the_doors");
        return discard_event();
    }
    data.setDoorClosed(event.index, !data.doorClosed[event.index]);
    // Back to Init so the door and its pipe are redrawn in their new state.
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const DoveCoteEvents::DoorClicked& event)
{
    top.playSound(MinigameDoveCote::clickSound);
    if (ropeHoldsDoors() || event.index >= data.doorClosed.size())
        return discard_event();
    if (!data.doveInside)
    {
        top.showHint("need_to_lure_dove_before_closing_the_doors");
        return discard_event();
    }
    if (data.doorClosed[event.index])
    {
        top.showHint("door_already_closed");
        return discard_event();
    }
    // Stored in WatchResults' static before the transition, so the door is already set when that
    // state is built.
    WatchResults::clickedDoor = event.index;
    return transit<WatchResults>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const DoveCoteEvents::IdleClick&)
{
    top.showHint(data.doveInside ? "idle_click_dove_inside" : "no_dove_inside");
    // Forwarded so an outer state can handle the click too.
    return forward_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    if (event.object.matches(DoveCoteSceneNames::rope))
        return transit<ApplyRope>();
    // The seeds are accepted only while no dove is inside; otherwise they count as a wrong item,
    // like any other object.
    if (event.object.matches(DoveCoteSceneNames::seeds) && !data.doveInside)
        return transit<ApplySeeds>();
    wrongItemShown = true;
    return UselessApply<Control>::enter(*this, event.object);
}
