#pragma once

#include "engine/core/Name.h"

#include <boost/statechart/event.hpp>

#include <string>
#include <utility>

namespace Gamecore
{
class HintRegistry;
struct InventoryObject;
}
class AddInventoryObjectFxCallback;

// Events of the HUD: how the rest of the game drives it. While the HUD is invisible every event but
// ShowHud goes past it without effect.
namespace HudEvents
{
namespace sc = boost::statechart;

// Shows the HUD with the layout of that path (again, when it is shown).
struct ShowHud : sc::event<ShowHud>
{
    explicit ShowHud(std::string layoutPath) : layoutPath(std::move(layoutPath)) {}
    std::string layoutPath;
};
// The HUD's render pass.
struct RenderHud : sc::event<RenderHud> {};

// The strip shows the carried objects again.
struct RedrawInventory : sc::event<RedrawInventory> {};
// The strip goes back to its newest objects at its next redraw (senders pass 0).
struct ScrollInventory : sc::event<ScrollInventory>
{
    explicit ScrollInventory(int position) : position(position) {}
    int position;
};
// The object goes onto the cursor and out of the strip.
struct SelectInventoryObject : sc::event<SelectInventoryObject>
{
    explicit SelectInventoryObject(Name<Gamecore::InventoryObject> object) : object(std::move(object)) {}
    Name<Gamecore::InventoryObject> object;
};
// The inventory object on the cursor goes back to the inventory.
struct ClearInventoryObjectSelection : sc::event<ClearInventoryObjectSelection> {};
struct TogglePinInventory : sc::event<TogglePinInventory> {};
// Opens or closes the strip, with the graves and the slot fade or at once.
struct OpenInventory : sc::event<OpenInventory>
{
    explicit OpenInventory(bool animate) : animate(animate) {}
    bool animate;
};
struct CloseInventory : sc::event<CloseInventory>
{
    explicit CloseInventory(bool animate) : animate(animate) {}
    bool animate;
};
// While disabled the strip shows only its first slot and does not open.
struct DisableInventory : sc::event<DisableInventory> {};
struct EnableInventory : sc::event<EnableInventory> {};
// A newly taken object flies into the strip; the listener hears of its arrival.
struct PlayAddInventoryObjectFx : sc::event<PlayAddInventoryObjectFx>
{
    PlayAddInventoryObjectFx(Name<Gamecore::InventoryObject> object, AddInventoryObjectFxCallback* listener)
        : object(std::move(object)), listener(listener)
    {
    }
    Name<Gamecore::InventoryObject> object;
    AddInventoryObjectFxCallback* listener;
};

// Opens the hint selection over the registry's hints, or closes it when it is open.
struct ToggleHintSelectionDialog : sc::event<ToggleHintSelectionDialog>
{
    explicit ToggleHintSelectionDialog(Gamecore::HintRegistry* registry) : registry(registry) {}
    Gamecore::HintRegistry* registry;
};
// The hint bottle's charge changed outside the HUD: the hint selection follows it.
struct UpdateHintSelectionDialog : sc::event<UpdateHintSelectionDialog> {};
// A hint was paid for: the bottle plays its effect.
struct HintBottleUsed : sc::event<HintBottleUsed> {};

// The skip meter of a puzzle: on, off, and the progress it resumes from.
struct ActivateSkipPuzzleHud : sc::event<ActivateSkipPuzzleHud> {};
struct DeactivateSkipPuzzleHud : sc::event<DeactivateSkipPuzzleHud> {};
struct ResetSkipPuzzleProgress : sc::event<ResetSkipPuzzleProgress>
{
    explicit ResetSkipPuzzleProgress(float progress) : progress(progress) {}
    float progress;
};

// The book buttons show (the plant book's after its appearing effect).
struct EnableSpellBook : sc::event<EnableSpellBook> {};
struct EnablePlantBook : sc::event<EnablePlantBook> {};

// The close-inset button, its anchor at the top-right corner of the inset frame (window pixels).
struct ShowInsetHud : sc::event<ShowInsetHud>
{
    ShowInsetHud(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};
struct HideInsetHud : sc::event<HideInsetHud> {};
}
