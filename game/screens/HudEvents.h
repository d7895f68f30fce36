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

// Events of the HUD.
namespace HudEvents
{
namespace sc = boost::statechart;

// The HUD's render pass.
struct RenderHud : sc::event<RenderHud> {};
// The hint bottle's charge changed outside the HUD: the hint selection follows it.
struct UpdateHintSelectionDialog : sc::event<UpdateHintSelectionDialog> {};
// Shows the HUD with the layout of that path (again, when it is shown).
struct ShowHud : sc::event<ShowHud>
{
    explicit ShowHud(std::string layoutPath) : layoutPath(std::move(layoutPath)) {}
    std::string layoutPath;
};
// Opens the hint selection over the registry's hints, or closes it when it is open.
struct ToggleHintSelectionDialog : sc::event<ToggleHintSelectionDialog>
{
    explicit ToggleHintSelectionDialog(Gamecore::HintRegistry* registry) : registry(registry) {}
    Gamecore::HintRegistry* registry;
};
// The close-inset button, its anchor at the top-right corner of the inset frame (window pixels).
struct ShowInsetHud : sc::event<ShowInsetHud>
{
    ShowInsetHud(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};
struct HideInsetHud : sc::event<HideInsetHud> {};
// A carried object was taken onto the cursor: the strip shows it selected.
struct SelectInventoryObject : sc::event<SelectInventoryObject>
{
    explicit SelectInventoryObject(Name<Gamecore::InventoryObject> object) : object(std::move(object)) {}
    Name<Gamecore::InventoryObject> object;
};
// The inventory object on the cursor goes back to the inventory.
struct ClearInventoryObjectSelection : sc::event<ClearInventoryObjectSelection> {};
// The carried objects changed: the strip is drawn anew.
struct RedrawInventory : sc::event<RedrawInventory> {};
// The strip stops, or starts again, taking clicks (a hidden-object scene holds it while it is open).
struct DisableInventory : sc::event<DisableInventory> {};
struct EnableInventory : sc::event<EnableInventory> {};
// A hint was paid from the bottle: the bottle shows its usage effect.
struct HintBottleUsed : sc::event<HintBottleUsed> {};
}
