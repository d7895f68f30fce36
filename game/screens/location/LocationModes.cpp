/*
 * Implements the location screen's input modes: `FadeIn` fades the black overlay from opaque and
 * then hands over to `Normal`, `Normal` passes mouse releases to the object in front under the
 * pointer, and `Apply` holds an inventory object on the cursor and applies it on a left release.
 * Modes hand values to the next mode through static slots. The sender fills a slot just before
 * `transit`, and the new mode's constructor reads it and clears it. Mouse and cursor events are
 * not handled at once. Each mode queues a prioritized handler bound to its `liveness` and forwards
 * the event, and the queued handler later does the picking.
 */
#include "game/screens/location/LocationModes.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/HudEvents.h"
#include "game/screens/location/RevealSpirits.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/result.hpp>

#include <vector>

namespace
{
const int mouseHandlerPriority = 6;
const int modeCursorPriority = 5;
// Mouse event types compared with `event.type`: a left-button release is 1 and a right-button
// release is 3.
const int mouseLeftUp = 1;
const int mouseRightUp = 3;
const char* const pickSound = "sound/sfx/sfx_inv_item_pick";
const char* const putSound = "sound/sfx/sfx_inv_item_put";

// Both modes take a carried object the same way: the HUD shows it selected and `Apply` holds it. A name
// the inventory does not know leaves the mode as it is.
template <class S>
FsmStates::sc::result takeInventoryObject(S& state, const FsmEvents::InventoryObjectClicked& event)
{
    // Missing game data or a missing inventory gives null here, so the event is discarded just as
    // for an unknown name.
    const Gamecore::InventoryObject* object =
        gameData && gameData->inventory ? gameData->inventory->find(event.object) : nullptr;
    if (!object)
        return state.discard_event();
    state.outermost_context().processEvent(HudEvents::SelectInventoryObject(event.object));
    // Set before `transit`, because `Apply`'s constructor reads this slot and clears it.
    FsmStates::LocationStates::Apply::nextInventoryObject = object;
    return state.template transit<FsmStates::LocationStates::Apply>();
}

// Both modes enter the reveal-spirits mode with the event's tool, exit object and spirits; leaving
// `Apply` this way runs its exit hook as any transition does.
template <class S>
FsmStates::sc::result transitToRevealSpirits(S& state, const FsmEvents::GotoRevealSpiritsMode& event)
{
    using FsmStates::LocationStates::RevealSpirits;
    // As with `Apply`, these slots are filled before the transition so that `RevealSpirits` finds
    // them when it is constructed.
    RevealSpirits::nextInventoryObject = event.tool;
    RevealSpirits::nextExitObject = event.exitObject;
    RevealSpirits::nextSpiritNames = event.spirits;
    return state.template transit<RevealSpirits>();
}
}

// FadeIn

FsmStates::LocationStates::FadeIn::FadeIn(my_context context) : my_base(context)
{
    Location& location = this->context<Location>();
    SceneObject2d* overlay = location.getBlackOverlay();
    // With no fade requested or no overlay, the end is posted as a deferred event, so `Normal`
    // follows once the current event is done rather than from inside this constructor.
    if (!location.isFadeInRequested() || !overlay)
    {
        outermost_context().postDeferredEvent(EventEnd());
        return;
    }
    // The overlay is made fully opaque before the track starts, so the fade begins from black
    // whatever alpha was left before.
    overlay->setEnabled(true);
    overlay->setAlpha(1.0f);
    overlay->setAlphaRecursive(1.0f);
    fade.reset(new AnimationSet<SceneNode>(""));
    addFadeOutTrack(*fade, fadeSeconds, true, 1.0f, 0.0);
    boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance(new AnimationSetInst<SceneNode>(fade));
    // Connecting this state as a listener is what gets `finished` called when the fade ends.
    instance->listeners.connect(this);
    addAnimationSetInst(overlay->getAnimationSetSlots(), instance, 1.0f);
    // Only the slot just appended, the fade's slot, is switched on here.
    overlay->getAnimationSetSlots().back().active = true;
    instance->forward = true;
    instance->playing = true;
}

FsmStates::LocationStates::FadeIn::~FadeIn()
{
    // Disconnecting stops a late `finished` notice from reaching a state that has already been
    // destroyed.
    disconnectAll();
}

FsmStates::sc::result FsmStates::LocationStates::FadeIn::react(const EventEnd&)
{
    return transit<Normal>();
}

void FsmStates::LocationStates::FadeIn::finished(AnimationSetInst<SceneNode>*)
{
    // The overlay stays enabled, now transparent.
    if (SceneObject2d* overlay = context<Location>().getBlackOverlay())
        removeAnimationSetSlot(overlay->getAnimationSetSlots(), fade.get());
    outermost_context().postDeferredEvent(EventEnd());
}

// Normal

bool FsmStates::LocationStates::Normal::swallowNextLeftUp = false;

void FsmStates::LocationStates::Normal::clearSlots()
{
    // Clears every hand-over slot of the modes, so a stale value from an earlier screen cannot
    // reach the next entry.
    swallowNextLeftUp = false;
    Apply::nextInventoryObject = boost::none;
    RevealSpirits::clearSlots();
}

FsmStates::LocationStates::Normal::Normal(my_context context) : my_base(context)
{
    // Copied and then cleared, so only the first `Normal` entered after the request swallows a
    // release.
    swallowLeftUp = swallowNextLeftUp;
    swallowNextLeftUp = false;
    Fsm& machine = outermost_context();
    // No object is held in `Normal`: the cursor sprite is hidden and attaching one is refused.
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
}

FsmStates::sc::result FsmStates::LocationStates::Normal::react(const FsmEvents::MouseEvent& event)
{
    // The handler captures a copy of the event and is tied to this state's `liveness`, and the
    // event is still forwarded to outer states.
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(mouseHandlerPriority, liveness, [this, event]() { return onMouse(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::LocationStates::Normal::react(const FsmEvents::InventoryObjectClicked& event)
{
    return takeInventoryObject(*this, event);
}

FsmStates::sc::result FsmStates::LocationStates::Normal::react(const FsmEvents::GotoRevealSpiritsMode& event)
{
    return transitToRevealSpirits(*this, event);
}

FsmStates::sc::result FsmStates::LocationStates::Apply::react(const FsmEvents::GotoRevealSpiritsMode& event)
{
    return transitToRevealSpirits(*this, event);
}

bool FsmStates::LocationStates::Normal::onMouse(const FsmEvents::MouseEvent& event)
{
    // Kept for the whole run: picking allocates nothing once the list has grown.
    static std::vector<Gamecore::Object*> picked;
    // Static and cleared on each call, so its capacity is reused from one click to the next.
    picked.clear();
    context<Location>().collectObjectsAt(picked, static_cast<float>(event.x), static_cast<float>(event.y));
    Gamecore::Object* front = Location::frontmostObject(picked);
    if (!front)
        return false;
    // The swallow check comes after the hit test, so a left release over empty space leaves the
    // flag set and only a release over an object uses it up.
    if (event.type == mouseLeftUp && swallowLeftUp)
    {
        swallowLeftUp = false;
        return false;
    }
    // The script may change the screen: nothing of this state is touched afterwards.
    front->onMouseEvent(event.type);
    // Returns false on every path, whether or not an object received the event.
    return false;
}

// Apply

boost::optional<const Gamecore::InventoryObject*> FsmStates::LocationStates::Apply::nextInventoryObject;

FsmStates::LocationStates::Apply::Apply(my_context context) : my_base(context)
{
    // An empty slot gives null, and the slot is emptied so that a later entry cannot reuse the
    // same object.
    inventoryObject = nextInventoryObject.value_or(nullptr);
    nextInventoryObject = boost::none;
    Fsm& machine = outermost_context();
    // The picture is set only with a sprite, an object and a texture, but attaching stays allowed
    // whatever the outcome.
    if (machine.attachedCursorSprite && inventoryObject && inventoryObject->texture)
    {
        machine.attachedCursorSprite->setPicture(createTextureInst(inventoryObject->texture));
        machine.attachedCursorSprite->setVisible(true);
    }
    machine.attachedCursorAllowed = true;
    // `exit` resets this flag, so it holds exactly while `Apply` is active.
    currentCursorRequest().objectHeld = true;
    playSoundFx(machine.effectsSounds, soundFxList(), pickSound);
}

void FsmStates::LocationStates::Apply::exit()
{
    currentCursorRequest().objectHeld = false;
    playSoundFx(outermost_context().effectsSounds, soundFxList(), putSound);
}

FsmStates::sc::result FsmStates::LocationStates::Apply::react(const FsmEvents::MouseEvent& event)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(mouseHandlerPriority, liveness, [this, event]() { return onMouse(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::LocationStates::Apply::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(modeCursorPriority, liveness, [this]() { return onSetCursor(); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::LocationStates::Apply::react(const FsmEvents::InventoryObjectClicked& event)
{
    return takeInventoryObject(*this, event);
}

// A click on an inert HUD area drops the object: the HUD selection is cleared first and then
// `Normal` takes over.
FsmStates::sc::result FsmStates::LocationStates::Apply::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    outermost_context().processEvent(HudEvents::ClearInventoryObjectSelection());
    return transit<Normal>();
}

FsmStates::sc::result FsmStates::LocationStates::Apply::react(const EventGotoNormal&)
{
    return transit<Normal>();
}

bool FsmStates::LocationStates::Apply::onSetCursor()
{
    const Gamecore::Location* location = context<Location>().getCurrentLocation();
    // The interact cursor is shown only when the location has a script for the held object
    // anywhere; otherwise the request is left untouched and false is returned.
    if (!inventoryObject || !location || !location->isAnywhereAppliable(inventoryObject->name))
        return false;
    currentCursorRequest().cursor = interactCursor;
    return true;
}

void FsmStates::LocationStates::Apply::dropAndLeave()
{
    Fsm& machine = outermost_context();
    // Both events go through the machine, and `EventGotoNormal` destroys this state, so callers
    // must not touch members afterwards.
    machine.processEvent(HudEvents::ClearInventoryObjectSelection());
    machine.processEvent(EventGotoNormal());
}

bool FsmStates::LocationStates::Apply::onMouse(const FsmEvents::MouseEvent& event)
{
    if (event.type == mouseRightUp)
    {
        // The state is gone afterwards.
        dropAndLeave();
        return true;
    }
    // Other event types, or having no object, still return true and leave the mode unchanged.
    if (event.type != mouseLeftUp || !inventoryObject)
        return true;

    Fsm& machine = outermost_context();
    // Copied before any script runs, because a script can end this state.
    const Name<Gamecore::InventoryObject> held = inventoryObject->name;
    const Gamecore::Location* location = context<Location>().getCurrentLocation();
    // A location-wide script for the held object comes before any object under the pointer.
    if (location && location->isAnywhereAppliable(held))
    {
        runScriptFile(location->getAnywhereAppliableScript(held));
        dropAndLeave();
        return true;
    }

    const CursorRequest& request = currentCursorRequest();
    const bool heldShown = request.objectHeld && !request.overlayOpen;
    // A release that came while the held object was not shown is offered once more at the next
    // delivery, through the handlers again; a release offered again is not offered a third time.
    const bool offerAgain = !heldShown && !releaseOfferedAgain;
    if (heldShown)
        releaseOfferedAgain = false;
    else
        releaseOfferedAgain = offerAgain;

    // Kept for the whole run, apart from the list of `Normal`: picking allocates nothing once grown.
    static std::vector<Gamecore::Object*> picked;
    picked.clear();
    context<Location>().collectObjectsAt(picked, static_cast<float>(event.x), static_cast<float>(event.y));
    // With no object under the pointer, `Apply` stays active and the object remains held.
    if (Gamecore::Object* front = Location::frontmostObject(picked))
    {
        front->onInventoryApplied(held);
        // The state is gone afterwards: only the machine is used.
        machine.processEvent(HudEvents::ClearInventoryObjectSelection());
        machine.processEvent(EventGotoNormal());
    }
    if (offerAgain)
        machine.postDeferredMouseEvent(event.type, event.x, event.y);
    return true;
}
