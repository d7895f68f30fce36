/*
 * Builds and fills the inventory strip and runs its open and close animations. The slot buttons
 * show the carried objects newest first from firstVisible on, leaving out the selected object and
 * any object still in flight; slots records which object each slot holds. Opening raises the
 * graves, then fades copies of the slots in on the overlay scene, and finishOpening finally shows
 * the real slot widgets; closing hides the widgets at once and fades the copies out while the
 * graves sink. The flags open, opening, closing, openFadeRunning, disabled and pinned are shared
 * by all of this, and an open or close request that arrives during an animation is posted again as
 * a deferred event. finished() receives the end of the web's fades and of object flights.
 */
#include "game/screens/hud/Hud.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/InputMoment.h"
#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/RenderableResource.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/Fsm.h"
#include "game/screens/HudResources.h"
#include "game/screens/hud/WidgetPosition.h"

#include <algorithm>

namespace
{
const char* const webPicture = "hud/common/web_graves";
const char* const candlesPicture = "hud/common/back_candles_graves";
const char* const openSound = "sound/sfx/sfx_inv_on";
const char* const closeSound = "sound/sfx/sfx_inv_off";
const char* const pinSound = "sound/sfx/sfx_m_click_idle";
const char* const gravesUp = "graves_up";
const char* const gravesDown = "graves_dn";

// Zero-based slot to widget name: slot 0 is "inventory_object_1", the inverse of slotIndex.
std::string slotName(unsigned slot)
{
    return "inventory_object_" + std::to_string(slot + 1);
}

// A missing texture falls back to the manager's default; with no manager or no texture at all the
// result is null and no picture is set.
boost::intrusive_ptr<TextureInst> loadPicture(const char* name)
{
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture = textureMan->get(name);
    if (!texture)
        texture = textureMan->getDefaultResource();
    return texture ? createTextureInst(texture) : nullptr;
}

const Gamecore::Inventory* inventory()
{
    return gameData ? gameData->inventory.get() : nullptr;
}

// The slot copy or web plays the set on its own, `startAt` seconds into it: a set begun late stands where
// it would had it begun on time.
void playOn(SceneNode& node, const boost::intrusive_ptr<AnimationSet<SceneNode>>& set,
    AnimationSetCallback<SceneNode>* listener, double startAt)
{
    AnimationSetSlotList& slots = node.getAnimationSetSlots();
    const boost::intrusive_ptr<AnimationSetInst<SceneNode>> instance = set->createInstance(listener, false);
    addAnimationSetInst(slots, instance, 1.0f);
    startAnimationSetSlot(slots, set.get(), true, false);
    if (startAt > 0.0)
        instance->setTime(startAt);
}

// How long the set runs on the node and below it: the graves stand when its longest run ends.
double longestRun(SceneNode& node, const std::string& setName)
{
    // Takes the set's length on this node, if it has the set, and the maximum over the whole
    // subtree: a root of 1.2 s with a child of 1.5 s gives 1.5 s.
    double longest = 0.0;
    if (const AnimationSetSlot* slot = findAnimationSetInst(node.getAnimationSetSlots(), setName))
        longest = slot->instance->getSet().length();
    for (SceneNode* child : node.getChildren())
        longest = std::max(longest, longestRun(*child, setName));
    return longest;
}

// Marks every animation slot on the node unused; called before another set is played on the same
// node.
void removeSets(SceneNode& node)
{
    for (AnimationSetSlot& slot : node.getAnimationSetSlots())
        slot.used = false;
}
}

// Web, candles and slot copies are all children of the overlay root; the web and the copies start
// hidden and are shown only during a slot fade, while the candles stay visible.
void FsmStates::HudStates::Visible::createInventoryOverlay()
{
    SceneNode* root = overlayScene->getRoot();
    const Gui::Widget* graves = find("inventory_graves");
    // The web and the candles are placed at the graves widget's absolute position, or at the
    // origin when there is no such widget.
    const Math::Vector3 gravesAt = graves ? absolutePosition(*graves) : Math::Vector3(0.0f, 0.0f, 0.0f);

    web = SceneObject2d::create(overlayScene.get(), Name<SceneNode>("overlay_inventory_web"));
    root->addChild(web);
    if (auto picture = loadPicture(webPicture))
        web->setPicture(picture);
    web->setPosition(gravesAt);
    web->setVisible(false);

    candles = SceneObject2d::create(overlayScene.get(), Name<SceneNode>("overlay_inventory_candles"));
    root->addChild(candles);
    if (auto picture = loadPicture(candlesPicture))
        candles->setPicture(picture);
    candles->setPosition(gravesAt);

    for (SceneObject2d*& copy : slotCopies)
    {
        // One copy per slot, all created here; the fades use those from index 1 on.
        copy = SceneObject2d::create(overlayScene.get(), Name<SceneNode>(""));
        root->addChild(copy);
        copy->setVisible(false);
    }
}

// Counts with the same filter as redrawInventory, so both agree on how many objects the strip can
// scroll through.
unsigned FsmStates::HudStates::Visible::shownCount() const
{
    const Gamecore::Inventory* carried = inventory();
    if (!carried)
        return 0;
    unsigned n = 0;
    for (const auto& object : carried->getCarried())
        if (!(selection && selection->matches(object->name)) && !isInFlight(object->name))
            ++n;
    return n;
}

void FsmStates::HudStates::Visible::applyInventoryVisibility()
{
    // Slot 0 is not shown or hidden here; the other slots, the graves and the arrows follow open
    // && !disabled.
    const bool on = open && !disabled;
    show(find("inventory_graves"), on);
    for (unsigned k = 1; k < slotCount; ++k)
        show(find(slotName(k).c_str()), on);
    show(find("arrow_left"), on);
    show(find("arrow_right"), on);
}

void FsmStates::HudStates::Visible::redrawInventory()
{
    const unsigned n = shownCount();
    // Clamps the scroll so the last page is full: with 12 shown, 8 slots and firstVisible 7, 7 + 8
    // > 12 gives firstVisible 4; with 5 shown it becomes 0.
    if (firstVisible + slotCount > n)
        firstVisible = n > slotCount ? n - slotCount : 0;

    // With no more objects than slots both arrows are disabled; otherwise each is enabled only
    // when there is something to scroll to on its side.
    if (n <= slotCount)
    {
        enable(find("arrow_left"), false);
        enable(find("arrow_right"), false);
    }
    else
    {
        enable(find("arrow_left"), firstVisible > 0);
        enable(find("arrow_right"), firstVisible + slotCount < n);
    }

    // The carried objects the strip shows, newest first.
    std::vector<const Gamecore::InventoryObject*> shown;
    if (const Gamecore::Inventory* carried = inventory())
        for (auto it = carried->getCarried().rbegin(); it != carried->getCarried().rend(); ++it)
            if (!(selection && selection->matches((*it)->name)) && !isInFlight((*it)->name))
                shown.push_back(it->get());

    for (unsigned k = 0; k < slotCount; ++k)
    {
        // Each slot is emptied before it is filled, so a slot past the last shown object ends up
        // blank, with no object name, resources, animations or picture.
        slots[k].reset();
        Gui::Button* slot = find<Gui::Button>(slotName(k).c_str());
        if (slot)
        {
            slot->clearResources();
            removeSets(slot->getObject());
            slot->getObject().clearPicture();
        }
        const unsigned index = firstVisible + k;
        if (index >= shown.size())
            continue;
        // Slot k shows shown[firstVisible + k]: with firstVisible 2, slot 0 shows the third newest
        // object.
        slots[k] = shown[index]->name;
        if (slot && shown[index]->texture)
        {
            slot->setResource(Gui::WidgetState::Normal, new Gui::RenderableResource(shown[index]->texture));
            // A slot sized by the layout keeps its size with every picture, also for the hit test.
            if (!slot->isAutoWidth())
                slot->getObject().setWidth(static_cast<float>(slot->getWidth()));
            if (!slot->isAutoHeight())
                slot->getObject().setHeight(static_cast<float>(slot->getHeight()));
            slot->setChanged();
        }
    }
}

// The previous selection is released first, which moves it back into the inventory; the new one
// then disappears from the strip at the redraw.
void FsmStates::HudStates::Visible::selectInventoryObject(const ObjectName& object)
{
    if (selection)
        clearInventoryObjectSelection();
    selection = object;
    redrawInventory();
}

void FsmStates::HudStates::Visible::clearInventoryObjectSelection()
{
    if (!selection)
        return;
    const Gamecore::Inventory* carried = inventory();
    // A selection that is still carried is moved through the Fsm to the index given by
    // objectsInFlight() before it shows on the strip again.
    if (carried && carried->isCarried(*selection))
        outermost_context().moveInventoryObject(*selection, static_cast<int>(objectsInFlight()));
    selection.reset();
    redrawInventory();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::RedrawInventory&)
{
    redrawInventory();
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ScrollInventory&)
{
    // Only resets the scroll; the strip changes at the next redraw.
    firstVisible = 0;
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::SelectInventoryObject& event)
{
    selectInventoryObject(event.object);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ClearInventoryObjectSelection&)
{
    clearInventoryObjectSelection();
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::TogglePinInventory&)
{
    pinned = !pinned;
    // The pinned state is also stored in the game data.
    if (gameData)
        gameData->inventoryPinned = pinned;
    if (Gui::CheckBox* pin = find<Gui::CheckBox>("button_pin_inventory"))
        pin->setChecked(pinned);
    Fsm& machine = outermost_context();
    // Unpinning an open strip closes it and pinning a shut one opens it, each with animation
    // unless the strip is disabled.
    if (!pinned && open)
        machine.processEvent(HudEvents::CloseInventory(!disabled));
    else if (pinned && !open)
        machine.processEvent(HudEvents::OpenInventory(!disabled));
    playSound(pinSound);
    return discard_event();
}

// A disabled strip stays shut but drawn whole: its back with the first slot's frame stays, so that the one
// slot it offers (over a hidden-object round) does not lie bare between the candles.
FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::DisableInventory&)
{
    disabled = true;
    applyInventoryVisibility();
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::EnableInventory&)
{
    disabled = false;
    applyInventoryVisibility();
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::OpenInventory& event)
{
    // An open strip ignores the request; during an animation it is posted again to be handled
    // later.
    if (open)
        return discard_event();
    if (opening || closing)
    {
        outermost_context().postDeferredEvent(event);
        return discard_event();
    }
    if (event.animate)
    {
        startOpeningInventory();
    }
    else
    {
        open = true;
        applyInventoryVisibility();
    }
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::CloseInventory& event)
{
    // Asked first: an opening strip is not open yet, and the request must wait for it, not vanish.
    if (opening || closing)
    {
        outermost_context().postDeferredEvent(event);
        return discard_event();
    }
    if (!open)
        return discard_event();
    if (event.animate)
    {
        startClosingInventory();
    }
    else
    {
        open = false;
        applyInventoryVisibility();
    }
    return discard_event();
}

// With no HUD resources riseSeconds stays 0, so the slot fade begins at the first followOpening.
void FsmStates::HudStates::Visible::startOpeningInventory()
{
    opening = true;
    // The opening runs from the moment it was asked for (the pointer's coming), however late the frame
    // that reads it.
    openingFrom = InputMoment::now();
    riseSeconds = 0.0;
    if (hudResources)
    {
        SceneNode* root = hudResources->inventoryOpenRoot();
        root->startAnimationSet(gravesUp, false, true);
        enableParticleEmitters(root, true);
        riseSeconds = longestRun(*root, gravesUp);
    }
    playSound(openSound);
}

// With riseSeconds 1.0 and a fade of 0.5 s, a call at elapsed 1.2 starts the fade 0.2 s into it,
// and a call at 1.5 or later finishes the opening; a single late call at 1.7 does both.
void FsmStates::HudStates::Visible::followOpening(double moment)
{
    if (!opening)
        return;
    const double elapsed = moment - openingFrom;
    if (!openFadeRunning && elapsed >= riseSeconds)
    {
        openFadeRunning = true;
        if (hudResources)
            enableParticleEmitters(hudResources->inventoryOpenRoot(), false);
        startSlotFade(fadeInSet, elapsed - riseSeconds);
    }
    if (openFadeRunning && elapsed >= riseSeconds + fadeInSet->length())
        finishOpening();
}

// Reached from followOpening, from a press on a fading slot, or when the fade-in reports its end,
// whichever comes first; openFadeRunning being cleared here keeps a later fade-in end from
// finishing it again.
void FsmStates::HudStates::Visible::finishOpening()
{
    if (hudResources)
    {
        SceneNode* root = hudResources->inventoryOpenRoot();
        // The graves animation is stopped and rewound to its start.
        root->stopAnimationSet(gravesUp);
        root->setAnimationSetTime(gravesUp, 0.0);
        enableParticleEmitters(root, false);
    }
    opening = false;
    openFadeRunning = false;
    open = true;
    applyInventoryVisibility();
    // The fade may not have told of its end yet; told later, it would hide the copies of a closing fade.
    removeAnimationSetSlot(web->getAnimationSetSlots(), fadeInSet.get());
    hideSlotCopies();
    // The GUI places shown widgets at its next update; a press before it must find the slots where they stand.
    for (unsigned k = 1; k < slotCount; ++k)
        if (Gui::Widget* slot = find(slotName(k).c_str()))
        {
            static_cast<Gui::IUpdatable&>(*slot).update(0.0);
            SceneNode::update(slot->getNode(), 0.0);
        }
}

// Checks only the slots from index 1 on that are still hidden, that is, those whose copies are
// fading in; each area runs from the widget's absolute position over its width and height, right
// and bottom edges excluded.
bool FsmStates::HudStates::Visible::isOverFadingSlot(int x, int y) const
{
    for (unsigned k = 1; k < slotCount; ++k)
    {
        const Gui::Widget* slot = find(slotName(k).c_str());
        if (!slot || slot->isVisible())
            continue;
        const Math::Vector3 corner = absolutePosition(*slot);
        const float px = static_cast<float>(x);
        const float py = static_cast<float>(y);
        if (px >= corner.x && px < corner.x + static_cast<float>(slot->getWidth()) && py >= corner.y &&
            py < corner.y + static_cast<float>(slot->getHeight()))
            return true;
    }
    return false;
}

void FsmStates::HudStates::Visible::startClosingInventory()
{
    closing = true;
    // open turns false at once, so the real slots hide while their copies fade out in their place.
    open = false;
    applyInventoryVisibility();
    if (hudResources)
        hudResources->inventoryCloseRoot()->startAnimationSet(gravesDown, false, true);
    playSound(closeSound);
    startSlotFade(fadeOutSet);
}

void FsmStates::HudStates::Visible::startSlotFade(const boost::intrusive_ptr<AnimationSet<SceneNode>>& set,
    double startAt)
{
    // Each copy is placed on its slot and shows the slot's object, or no picture when the slot is
    // empty or its object has none.
    for (unsigned k = 1; k < slotCount; ++k)
    {
        SceneObject2d* copy = slotCopies[k];
        Gui::Button* slot = find<Gui::Button>(slotName(k).c_str());
        show(slot, false);
        copy->setVisible(true);
        copy->setPosition(slot ? absolutePosition(*slot) : Math::Vector3(0.0f, 0.0f, 0.0f));
        const Gamecore::InventoryObject* object =
            slots[k] && inventory() ? inventory()->find(*slots[k]) : nullptr;
        if (object && object->texture)
            copy->setPicture(createTextureInst(object->texture));
        else
            copy->clearPicture();
        removeSets(*copy);
        playOn(*copy, set, nullptr, startAt);
    }
    // Only the web gets this as listener, so a fade reports its end once, through finished(); an
    // earlier instance of the same set on the web is removed first.
    removeAnimationSetSlot(web->getAnimationSetSlots(), set.get());
    playOn(*web, set, this, startAt);
    web->setVisible(true);
}

void FsmStates::HudStates::Visible::hideSlotCopies()
{
    for (unsigned k = 1; k < slotCount; ++k)
        slotCopies[k]->setVisible(false);
    web->setVisible(false);
}

void FsmStates::HudStates::Visible::stepStripAnimation()
{
    // At the frame's moment, up to which its input has been read. Without effect scenes, or with empty
    // ones, the graves count as risen and sunk at once.
    followOpening(InputMoment::now());
    SceneNode* closeRoot = hudResources ? hudResources->inventoryCloseRoot() : nullptr;
    // The closing ends once the graves animation no longer plays, or at once when there is no
    // close root; the animation is rewound to its start.
    if (closing && !(closeRoot && closeRoot->isAnimationSetPlaying(gravesDown)))
    {
        if (closeRoot)
            closeRoot->setAnimationSetTime(gravesDown, 0.0);
        closing = false;
    }
}

// The fade-in ending with openFadeRunning set finishes the opening; otherwise the copies are
// hidden. Any other set is taken as a flight's motion.
void FsmStates::HudStates::Visible::finished(AnimationSetInst<SceneNode>* instance)
{
    const AnimationSet<SceneNode>* set = instance ? &instance->getSet() : nullptr;
    if (set == fadeInSet.get())
    {
        if (openFadeRunning)
            finishOpening();
        else
            hideSlotCopies();
    }
    else if (set == fadeOutSet.get())
    {
        hideSlotCopies();
    }
    else if (set)
    {
        landFlight(set);
    }
}
