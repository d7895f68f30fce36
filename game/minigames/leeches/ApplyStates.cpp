/*
 * Holds two states of the leeches control region: ApplyBloodOrange while an orange is on the
 * cursor, and ApplyLeech while a leech sits on that orange. Hand-offs pass through static slots:
 * Idle fills ApplyBloodOrange::offered, ApplyBloodOrange fills ApplyLeech::carried and taken
 * before its transit, and each constructor copies its slot and then empties it. Throwing the leech
 * into the swamp uses up the orange, sets the leech's thrown flag in the record, and posts Solve
 * once every flag is set. Every other click in ApplyLeech only repeats a hint.
 */
#include "game/minigames/leeches/ApplyStates.h"

#include "game/minigames/leeches/Idle.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"

#include <string>

boost::optional<Name<Gamecore::InventoryObject>> FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::offered;
boost::optional<Name<Gamecore::InventoryObject>> FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::carried;
boost::optional<std::uint32_t> FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::taken;
const char* const FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::thrownSound =
    "sound/sfx/mg/leeches/mg_leeches_thrown";

namespace
{
using FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange;
using FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech;

// Registers each state's clearSlots, which empties its static hand-off slots, with MinigameSlots.
const MinigameSlots::Registration offeredReset(&ApplyBloodOrange::clearSlots);
const MinigameSlots::Registration carriedReset(&ApplyLeech::clearSlots);

const char* const idleSound = "sound/sfx/sfx_m_click_idle";

std::string leechHint(const char* name)
{
    const std::string key = std::string("puzzles/leeches/hints/") + name;
    // Empty text when there is no string base.
    return stringBase ? stringBase->get(Name<StringBase>(key)) : std::string();
}

// The sprite under the cursor goes; the HUD's selection stays.
void hideCarried(Fsm& machine)
{
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
}

void playEffect(Fsm& machine, const char* sound)
{
    playSoundFx(machine.effectsSounds, soundFxList(), sound);
}
}

FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::ApplyBloodOrange(my_context context)
    : my_base(context), orange(offered)
{
    offered = boost::none;
    Fsm& machine = outermost_context();
    // Without an orange the cursor and the HUD selection are left alone, yet the object still
    // counts as held and the pick sound plays.
    if (orange)
    {
        putOnCursor(machine, *orange);
        machine.postDeferredEvent(HudEvents::SelectInventoryObject(*orange));
    }
    currentCursorRequest().objectHeld = true;
    playEffect(machine, FsmStates::MinigameFrame::pickSound);
}

void FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::exit()
{
    Fsm& machine = outermost_context();
    hideCarried(machine);
    // When going on to ApplyLeech the orange stays selected and no put sound plays; ApplyLeech's
    // exit clears the selection later.
    if (!toLeech)
    {
        machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
        playEffect(machine, FsmStates::MinigameFrame::putSound);
    }
    currentCursorRequest().objectHeld = false;
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // Posted again as a deferred event so that Idle handles this click after the transition, for
    // example as a new orange or an object of no use.
    outermost_context().postDeferredEvent(event);
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::react(
    const LeechesPuzzleEvents::LeechClicked& event)
{
    // Set before the transit because exit runs during it and reads the flag.
    toLeech = true;
    ApplyLeech::carried = orange;
    ApplyLeech::taken = event.index;
    return transit<ApplyLeech>();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::react(
    const LeechesPuzzleEvents::BucketClicked&)
{
    // The bucket only clicks; the orange stays on the cursor.
    playEffect(outermost_context(), idleSound);
    return discard_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyBloodOrange::react(
    const LeechesPuzzleEvents::IdleClick&)
{
    return transit<Idle>();
}

FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::ApplyLeech(my_context context)
    : my_base(context), top(this->context<MinigameLeeches>()), control(this->context<Control>()), orange(carried),
      leech(taken ? *taken : 0)
{
    // Emptied only after the members above have copied the slots.
    clearSlots();
    Fsm& machine = outermost_context();
    control.setLeechCaught(leech, true);
    putOnCursor(machine, MinigameLeeches::orangeWithLeech());
    playEffect(machine, FsmStates::MinigameFrame::pickSound);
    const MinigameLeeches::Record& record = *top.data;
    const std::uint32_t thrownSoFar = Gamecore::Minigames::Puzzles::countSetFlags(record.thrown);
    // Example: with three leeches and none thrown, the first-caught hint shows; with two thrown, 3
    // == 2 + 1 gives the last-caught hint. With a single leech, the first-caught hint wins.
    if (thrownSoFar == 0)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(leechHint("first_leech_caught")));
    else if (record.thrown.size() == thrownSoFar + 1)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(leechHint("last_leech_caught")));
    top.leechHeld = true;
}

void FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::exit()
{
    Fsm& machine = outermost_context();
    top.leechHeld = false;
    // The caught mark is cleared whether or not the swamp took the leech; after a throw, the
    // record's thrown flag is what stays set.
    control.setLeechCaught(leech, false);
    hideCarried(machine);
    // Cleared on every exit, unlike ApplyBloodOrange, which skips this when handing over.
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    currentCursorRequest().objectHeld = false;
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::clickIdly()
{
    playEffect(outermost_context(), idleSound);
    return discard_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::notThrownYet()
{
    outermost_context().showTextMessage(leechHint("need_to_throw_leech_into_swamp"));
    return discard_event();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return clickIdly();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const FsmEvents::InventoryObjectClicked&)
{
    return clickIdly();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::SwampClicked&)
{
    Fsm& machine = outermost_context();
    if (orange)
        machine.removeInventoryObject(*orange);
    // Removes a hint still showing, such as the caught-leech message.
    machine.removeTextMessage(false);
    MinigameLeeches::Record& record = *top.data;
    // The index is bounds-checked, so a leech outside the record sets nothing.
    if (leech < record.thrown.size())
        record.thrown[leech] = true;
    // Example: with three flags, the throw that sets the third posts Solve. An empty list also
    // counts as all thrown.
    if (Gamecore::Minigames::Puzzles::countSetFlags(record.thrown) == record.thrown.size())
        machine.postDeferredEvent(LeechesPuzzleEvents::Solve());
    playEffect(machine, thrownSound);
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::LeechClicked&)
{
    // Any target other than the swamp keeps the leech on the cursor and repeats the hint.
    return notThrownYet();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::BucketClicked&)
{
    return notThrownYet();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::TableClothClicked&)
{
    return notThrownYet();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::RollClicked&)
{
    return notThrownYet();
}

FsmStates::sc::result FsmStates::LeechesPuzzleStates::ControlStates::ApplyLeech::react(
    const LeechesPuzzleEvents::IdleClick&)
{
    return notThrownYet();
}
