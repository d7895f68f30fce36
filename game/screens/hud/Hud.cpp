/*
 * Implements the HUD's Invisible and Visible states. Each state records itself in a file-scope
 * pointer for as long as it exists, so live() returns the current instance or null. ShowHud stores
 * its layout path in the static nextLayout and transits to Visible. From Invisible this shows the
 * HUD, and from Visible it rebuilds the HUD with the new layout. Visible's constructor builds the
 * overlay scene, the GUI layout, the inventory, tooltips, book buttons, widget callbacks and slot
 * fade sets. Its destructor tears them down and disconnects every callback kind. Each frame,
 * Update advances the HUD's parts in order, and RenderHud draws the layered scenes with a depth
 * clear between layers.
 */
#include "game/screens/hud/Hud.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/core/Timer.h"
#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/screens/HudResources.h"
#include "game/screens/Tooltip.h"
#include "game/screens/book/BookOpen.h"

namespace
{
// Set by each state's constructor and cleared by its destructor, so the live() accessors return
// null when no such state exists.
FsmStates::HudStates::Invisible* liveInvisible = nullptr;
FsmStates::HudStates::Visible* liveVisible = nullptr;

const char* const fadeInName = "fade_in";
const char* const fadeOutName = "fade_out";
// Length in seconds of the fade-in and fade-out tracks for the inventory slots.
const double slotFadeSeconds = 0.15;

void clearDepth()
{
    // Called between layers so that each scene draws over the ones before it.
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
}

void render(SceneGame& scene)
{
    if (SceneCamera* camera = scene.getCamera())
        camera->render(1.0f);
}

// The two inventory effect roots show while a HUD is visible.
void showInventoryEffectRoots(bool on)
{
    if (!hudResources)
        return;
    hudResources->inventoryOpenRoot()->setEnabled(on);
    hudResources->inventoryCloseRoot()->setEnabled(on);
}

void restartFrameMeasurement()
{
    if (frameTimer)
        frameTimer->reset();
}
}

FsmStates::HudStates::Invisible::Invisible()
{
    liveInvisible = this;
}

FsmStates::HudStates::Invisible::~Invisible()
{
    liveInvisible = nullptr;
}

FsmStates::HudStates::Invisible* FsmStates::HudStates::Invisible::live()
{
    return liveInvisible;
}

FsmStates::sc::result FsmStates::HudStates::Invisible::react(const HudEvents::ShowHud& event)
{
    // The path must be stored before the transit, because the entered Visible reads it in its
    // constructor.
    Visible::nextLayout = event.layoutPath;
    return transit<Visible>();
}

boost::optional<std::string> FsmStates::HudStates::Visible::nextLayout;

FsmStates::HudStates::Visible::Visible(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    overlayScene.reset(new SceneGame(*machine.window, "scene_hud_overlay", true));
    // A pinned inventory starts open.
    pinned = gameData && gameData->inventoryPinned;
    open = pinned;

    // Without a stored path an empty layout name is passed. The path is reset right after use, so
    // a later entry without ShowHud does not reuse it.
    layout = Gui::createGuiRoot(*machine.window, "scene_hud", nextLayout ? *nextLayout : std::string());
    layout->show();
    nextLayout.reset();

    readHintSelectionConfig();
    createInventoryOverlay();
    createArrivalTooltips();

    // Each book button stays hidden and disabled unless its book exists and is enabled.
    // EnableSpellBook and stepPlantBookAppearing show them later.
    if (!gameData || !gameData->spellBook || !gameData->spellBook->enabled)
    {
        show(find("spell_book"), false);
        enable(find("spell_book"), false);
    }
    if (!gameData || !gameData->plantBook || !gameData->plantBook->enabled)
    {
        show(find("plant_book"), false);
        enable(find("plant_book"), false);
    }
    if (Gui::CheckBox* pin = find<Gui::CheckBox>("button_pin_inventory"))
        pin->setChecked(pinned);

    applyInventoryVisibility();
    redrawInventory();
    createBottleVeil();
    // A zero-length step draws the bottle's current charge without advancing anything.
    updateHintBottle(0.0);
    readSkipMeterWidths();
    applyDragStartDelay();
    loadItemFoundPool();

    // The widgets whose events reach this state through addWidgetCallback.
    static const char* const listened[] = {
        "inventory_object_1", "inventory_object_2", "inventory_object_3", "inventory_object_4",
        "inventory_object_5", "inventory_object_6", "inventory_object_7", "inventory_object_8",
        "arrow_left", "arrow_right", "inventory_open_zone", "button_pin_inventory", "spell_book", "plant_book",
        "hint_bottle_button", "button_hint_1_1", "button_hint_1_2", "button_hint_1_3", "button_hint_2_1",
        "button_hint_2_2", "button_hint_2_3", "button_hint_3_1", "button_hint_3_2", "button_hint_3_3",
        "button_view_activated_hints", "button_hints_close", "button_menu", "button_skip_puzzle",
        "button_skip_puzzle_disabled", "button_close_inset"};
    for (const char* name : listened)
        layout->addWidgetCallback(Name<Gui::Widget>(name).withInstance(-1), this, false);

    showInventoryEffectRoots(true);

    fadeInSet.reset(new AnimationSet<SceneNode>(fadeInName));
    addFadeInTrack(*fadeInSet, slotFadeSeconds, true, 0.0f, 0.0);
    fadeOutSet.reset(new AnimationSet<SceneNode>(fadeOutName));
    addFadeOutTrack(*fadeOutSet, slotFadeSeconds, true, 1.0f, 0.0);

    // The live pointer is set only after everything is built, so live() returns null while
    // construction is in progress.
    liveVisible = this;
    restartFrameMeasurement();
}

FsmStates::HudStates::Visible::~Visible()
{
    // The live pointer is cleared first, so nothing reaches this instance through live() while it
    // is being torn down.
    liveVisible = nullptr;
    restartFrameMeasurement();
    showInventoryEffectRoots(false);
    // The cursor's overlay flag belongs to the open hint selection.
    if (hintDialogOpen)
        currentCursorRequest().overlayOpen = false;
    releasePickupEffect();
    fadeOutSet.reset();
    fadeInSet.reset();
    // The object on the cursor stays where the carried order has it.
    selection.reset();
    for (auto& slot : slots)
        slot.reset();
    // The overlay scene goes before the layout, and the callback lists are disconnected only after
    // both are gone.
    overlayScene.reset();
    layout.reset();
    // The GUI's lists went with it, the slot fades with the overlay scene.
    Gui::WidgetEventCallback::disconnectAll();
    AnimationSetCallback<SceneNode>::disconnectAll();
    ResourceUpdateCallback::disconnectAll();
}

FsmStates::HudStates::Visible* FsmStates::HudStates::Visible::live()
{
    return liveVisible;
}

Gui::Widget* FsmStates::HudStates::Visible::findWidget(const char* name) const
{
    return layout->getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
}

Gui::Widget* FsmStates::HudStates::Visible::findBelow(const char* name, const char* parent) const
{
    Gui::Widget* above = findWidget(parent);
    // Returns null when the parent widget is missing.
    return above ? above->findWidget(Name<Gui::Widget>(name).withInstance(-1), false) : nullptr;
}

void FsmStates::HudStates::Visible::show(Gui::Widget* widget, bool on)
{
    // Unchanged widgets are skipped, so setChanged marks only real changes.
    if (!widget || widget->isVisible() == on)
        return;
    widget->setVisible(on);
    widget->setChanged();
}

void FsmStates::HudStates::Visible::enable(Gui::Widget* widget, bool on)
{
    // A re-enabled widget returns to Hover if the last pointer position is over it, and to Normal
    // otherwise. Only Button and CheckBox are affected. Enabling a widget that is not disabled
    // leaves its state alone.
    const bool hit = widget && widget->hitTest(layout->getLastPointerX(), layout->getLastPointerY());
    const Gui::WidgetState enabled = hit ? Gui::WidgetState::Hover : Gui::WidgetState::Normal;
    if (Gui::Button* button = dynamic_cast<Gui::Button*>(widget))
    {
        if (!on)
            button->setState(Gui::WidgetState::Disabled);
        else if (button->getState() == Gui::WidgetState::Disabled)
            button->setState(enabled);
    }
    else if (Gui::CheckBox* box = dynamic_cast<Gui::CheckBox*>(widget))
    {
        if (!on)
            box->setState(Gui::WidgetState::Disabled);
        else if (box->getState() == Gui::WidgetState::Disabled)
            box->setState(enabled);
    }
}

void FsmStates::HudStates::Visible::playSound(const char* name)
{
    playSoundFx(outermost_context().effectsSounds, soundFxList(), name);
}

void FsmStates::HudStates::Visible::applyDragStartDelay()
{
    // Without game data the delay is 0.1 s. Slot names are 1-based: k = 0 gives
    // "inventory_object_1".
    const double delay = gameData ? gameData->dragStartDelay : 0.1;
    for (unsigned k = 0; k < slotCount; ++k)
    {
        const std::string name = "inventory_object_" + std::to_string(k + 1);
        if (Gui::Button* slot = find<Gui::Button>(name.c_str()))
            slot->setDragAndDrop(true, false, delay);
    }
}

// Reacts to a reloaded file by rereading only the settings that come from it. Other paths are
// ignored.
void FsmStates::HudStates::Visible::reloadFile(const std::string& path)
{
    if (path == "/mirewick.game")
        applyDragStartDelay();
    else if (path == "/hud/common/_select_hint_config.xml")
        readHintSelectionConfig();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ShowHud& event)
{
    // A second ShowHud re-enters Visible. The old instance is destroyed and a new one is built
    // with the new layout.
    nextLayout = event.layoutPath;
    return transit<Visible>();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const FsmEvents::Update& event)
{
    // An update may reach the HUD twice in a frame, also across a re-entry.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;

    // The steps run in a fixed order. The layout updates before the strip, tooltips and plant-book
    // steps, and the overlay scene after them.
    freeDyingParticles();
    updateHintBottle(event.seconds);
    updateSkipMeter(event.seconds);
    layout->update(event.seconds);
    stepStripAnimation();
    stepArrivalTooltips();
    stepPlantBookAppearing();
    overlayScene->update(event.seconds);
    if (hudResources)
        hudResources->update(event.seconds);
    return forward_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::RenderHud&)
{
    render();
    return discard_event();
}

// Layers from back to front: the plant-book appearance, the GUI layout, the inventory opening or
// closing effect, the overlay, and the hint-bottle usage. The last one shares the overlay's depth
// clear.
void FsmStates::HudStates::Visible::render()
{
    if (hudResources)
    {
        clearDepth();
        ::render(hudResources->plantBookAppearScene());
    }
    // The widget tree is updated with zero elapsed time before its scene is drawn.
    static_cast<Gui::IUpdatable&>(layout->getRootWidget()).update(0.0);
    ::render(layout->getScene());
    if (hudResources && opening)
    {
        clearDepth();
        ::render(hudResources->inventoryOpenScene());
    }
    else if (hudResources && closing)
    {
        clearDepth();
        ::render(hudResources->inventoryCloseScene());
    }
    clearDepth();
    ::render(*overlayScene);
    if (hudResources)
        ::render(hudResources->hintBottleUsageScene());
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::EnableSpellBook& event)
{
    // While the spell book is open the event is posted again and retried later, not applied now.
    if (isSpellBookOpen())
    {
        outermost_context().postDeferredEvent(event);
        return discard_event();
    }
    show(find("spell_book"), true);
    enable(find("spell_book"), true);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::EnablePlantBook& event)
{
    if (isPlantBookOpen())
    {
        outermost_context().postDeferredEvent(event);
        return discard_event();
    }
    // The plant-book button appears only after this animation ends and its particles have died,
    // which stepPlantBookAppearing checks each frame.
    if (hudResources)
    {
        SceneNode* root = hudResources->plantBookAppearRoot();
        root->setEnabled(true);
        root->setAnimationSetTime("environment", 0.0);
        root->startAnimationSet("environment", false, true);
        enableParticleEmitters(root, true);
    }
    show(find("back_right"), false);
    return discard_event();
}

void FsmStates::HudStates::Visible::stepPlantBookAppearing()
{
    if (!hudResources)
        return;
    SceneNode* root = hudResources->plantBookAppearRoot();
    // Waits while the appearance is disabled or still playing.
    if (!root->isEnabled() || root->isAnimationSetPlaying("environment"))
        return;
    // Emitters stop first. The root is disabled and the button shown only on a later frame, once
    // the remaining particles are dead.
    enableParticleEmitters(root, false);
    if (!areParticlesDead(root))
        return;
    root->setEnabled(false);
    show(find("plant_book"), true);
    enable(find("plant_book"), true);
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ShowInsetHud& event)
{
    // The anchor is moved only when the position actually differs.
    if (Gui::Widget* anchor = find("anchor_close_inset"))
        if (anchor->getX() != event.x || anchor->getY() != event.y)
            anchor->setPosition(event.x, event.y);
    show(find("button_close_inset"), true);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::HideInsetHud&)
{
    show(find("button_close_inset"), false);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ActivateSkipPuzzleHud&)
{
    skipActive = true;
    // Activation publishes the stored progress to the machine. Deactivation publishes zero but
    // keeps skipProgress.
    outermost_context().skipMeterProgress = skipProgress;
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::DeactivateSkipPuzzleHud&)
{
    skipActive = false;
    outermost_context().skipMeterProgress = 0.0f;
    // Hidden now, not at the next frame's step: the screen the puzzle led back to may draw before it.
    show(find("skip_puzzle"), false);
    return discard_event();
}

FsmStates::sc::result FsmStates::HudStates::Visible::react(const HudEvents::ResetSkipPuzzleProgress& event)
{
    // The progress is stored and published even while the skip meter is inactive.
    skipProgress = event.progress;
    outermost_context().skipMeterProgress = event.progress;
    return discard_event();
}

