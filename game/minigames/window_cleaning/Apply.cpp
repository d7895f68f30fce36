/*
 * Carries an inventory object on the cursor for the window-cleaning minigame, in two control
 * states. Apply takes its object from the static nextItem at entry. Releasing the dry sponge on
 * the bowl swaps it for the wet one and clicks that again, pressing a sponge on a section hands
 * wetness and section to Cleaning through its statics, and other clicks put the object back.
 * ApplyMixtureAnywhere carries the bowl until any scene click places it. Both free the cursor in
 * exit, with a sound chosen by flags set before the transit.
 */
#include "game/minigames/window_cleaning/Apply.h"

#include "game/minigames/window_cleaning/Cleaning.h"
#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/ParticlesStopFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
using namespace MinigameSceneNames;

const char* const itemWetSound = "sound/sfx/mg/window_cleaning/mg_item_wet";
const char* const cleaningSound = "sound/sfx/mg/window_cleaning/mg_window_cleaning";
const char* const bowlPlacedSound = "sound/sfx/mg/window_cleaning/mg_bowl_placed";
const int carriedPriority = 5;
}

// Written by whoever transits to Apply; the constructor copies it into item and empties it, so an
// entry nobody prepared carries nothing.
boost::optional<Name<Gamecore::InventoryObject>> FsmStates::WindowCleaningStates::ControlStates::Apply::nextItem;
bool FsmStates::WindowCleaningStates::ControlStates::Apply::suppressPickSound = false;

FsmStates::WindowCleaningStates::ControlStates::Apply::Apply(my_context context) : my_base(context), item(nextItem)
{
    nextItem = boost::none;
    Fsm& machine = outermost_context();
    // With an object, it is selected on the HUD by a deferred post and held on the cursor; without
    // one, only the cursor request is marked as holding something.
    if (item)
    {
        machine.postDeferredEvent(HudEvents::SelectInventoryObject(*item));
        holdOnCursor(machine, *item);
    }
    else
        currentCursorRequest().objectHeld = true;
    // One-shot: it is cleared after every entry, so only the entry right after makeSpongeWet is
    // silent.
    if (!suppressPickSound)
        playEffect(machine, MinigameFrame::pickSound);
    suppressPickSound = false;
}

void FsmStates::WindowCleaningStates::ControlStates::Apply::exit()
{
    Fsm& machine = outermost_context();
    // Runs on every way out; the put sound is skipped when wetting or rubbing has already played
    // its own sound.
    releaseFromCursor(machine);
    if (playPutSound)
        playEffect(machine, MinigameFrame::putSound);
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // The click is re-posted deferred so that it reaches Idle, entered by this transit, and is
    // handled there as a fresh click.
    outermost_context().postDeferredEvent(event);
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::react(
    const WindowCleaningEvents::SceneObjectMouseUp& event)
{
    // Only the dry sponge released on the bowl gets wet; the wet sponge, or any other object
    // released there, goes on to the outer states.
    if (item && item->matches(windowCleaningSponge) && event.id == cleaningMixtureId)
        return makeSpongeWet();
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::react(
    const WindowCleaningEvents::SceneObjectMouseDown& event)
{
    // Either sponge pressed on a section starts rubbing; from which one it is, Cleaning learns
    // whether the rub can clean.
    if (item && (item->matches(windowCleaningSponge) || item->matches(windowCleaningSpongeWet)) &&
        WindowCleaning::isSectionId(event.id))
        return startCleaning(event.id);
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::react(const WindowCleaningEvents::UnresolvedClick&)
{
    return putBack();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return putBack();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::makeSpongeWet()
{
    Fsm& machine = outermost_context();
    // The inventory swap comes first, so the select and click posted after it name the wet sponge
    // that now exists; both are deferred and reach Idle after the transit.
    machine.removeInventoryObject(windowCleaningSponge);
    machine.addInventoryObject(windowCleaningSpongeWet, false);
    playEffect(machine, itemWetSound);
    playPutSound = false;
    suppressPickSound = true;
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(windowCleaningSpongeWet));
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(windowCleaningSpongeWet));
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::startCleaning(std::uint32_t id)
{
    playEffect(outermost_context(), cleaningSound);
    playPutSound = false;
    // Cleaning reads and empties these statics in its constructor, so they must be set before the
    // transit; column and row come from the pressed section's id.
    Cleaning::nextWet = item->matches(windowCleaningSpongeWet);
    Cleaning::nextColumn = WindowCleaning::sectionColumn(id);
    Cleaning::nextRow = WindowCleaning::sectionRow(id);
    return transit<Cleaning>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Apply::putBack()
{
    // Only the HUD selection is cleared here; exit frees the cursor and plays the put sound.
    outermost_context().postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    return transit<Idle>();
}

FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::ApplyMixtureAnywhere(my_context context)
    : my_base(context)
{
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(windowCleaningMixture));
    holdOnCursor(machine, windowCleaningMixture);
    playEffect(machine, MinigameFrame::pickSound);
}

void FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::exit()
{
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    releaseFromCursor(machine);
    // bowlPlacedNow tells a placement apart from a put-back by a HUD or inventory click.
    playEffect(machine, bowlPlacedNow ? bowlPlacedSound : MinigameFrame::putSound);
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    outermost_context().postDeferredEvent(event);
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::react(
    const WindowCleaningEvents::SceneObjectMouseUp&)
{
    // A release on any scene object, a section included, places the bowl on the table.
    return placeBowl();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::react(
    const WindowCleaningEvents::UnresolvedClick&)
{
    return placeBowl();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    // A HUD click puts the bowl back unplaced, and exit then plays the put sound.
    outermost_context().postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::react(
    const FsmEvents::SetCursor&)
{
    // The handler is bound to this state's liveness and run by priority with the others; it sets
    // the interact cursor, and the event is forwarded so outer states still react.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(carriedPriority, liveness, []() {
        currentCursorRequest().cursor = MinigameFrame::interactCursor();
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::ApplyMixtureAnywhere::placeBowl()
{
    MinigameWindowCleaning& top = context<MinigameWindowCleaning>();
    Fsm& machine = outermost_context();
    bowlPlacedNow = true;
    // The flag in the shared data outlives this state; bowlPlacedNow only chooses exit's sound.
    top.data->bowlPlaced = true;
    machine.removeInventoryObject(windowCleaningMixture);
    // The bowl stands on the table from now on, not only from the next entry: the sponge is wetted
    // in it during this visit.
    if (SceneObject2d* bowl = findObjectById(top, cleaningMixtureId))
        bowl->setVisible(true);
    SceneObject2d* glow = findObjectById(top, tableFxId);
    // The glow is faded only while it shows, enabled and with some alpha; a hidden or disabled
    // glow is left alone.
    if (glow && glow->isEnabled() && glow->getAlpha() > 0.0f)
    {
        // Both effects belong to the node: the particles' stop is one of its components, the fade
        // deletes itself when it has played.
        new ParticlesStopFx(glow, false);
        boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>(""));
        addFadeOutTrack(*fade, 1.0, false, 1.0f, 0.0);
        new AnimationFx(fade, glow);
    }
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
    return transit<Idle>();
}
