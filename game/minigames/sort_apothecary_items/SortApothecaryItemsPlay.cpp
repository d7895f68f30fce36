/*
 * Holds the play states of the rules region: choosing an item, choosing its partner, the swap's
 * fade, and placing a missing item carried from the inventory. The states hand values to one
 * another through static fields, which are set just before a transit and read in the next state's
 * constructor; destructors and resetSlots clear them. The record changes here: ApplyItemToShelf
 * fills an empty shelf, FxSwapItems exchanges two shelves, and a taken reward empties its shelf,
 * each ending in a transit to Init. Hints are looked up in the string base by a name under one
 * fixed prefix.
 */
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsPlay.h"

#include "game/minigames/sort_apothecary_items/SortApothecaryItemsNames.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/StringBase.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"
#include "game/minigames/puzzles/frame/PickUpInventoryObject.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <string>

namespace
{
namespace SortApothecaryItems = Gamecore::Minigames::Puzzles::SortApothecaryItems;
namespace Names = SortApothecaryItemsNames;
using namespace FsmStates::SortApothecaryItemsStates::ControlStates;
typedef FsmStates::MinigameSortApothecaryItems::ItemDisplayMode Mode;

const char* const clickIdleSound = "sound/sfx/sfx_m_click_idle";
const char* const correctPlaceSound = "sound/sfx/mg/sort_apothecary_items/mg_correct_place";
const char* const replaceSound = "sound/sfx/mg/sort_apothecary_items/mg_replace2";

// Puts every static hand-over value back to its start; the registration below hands it to
// MinigameSlots.
void resetSlots()
{
    SelectFirst::wrongApplyPending = false;
    SelectFirst::wrongDrugApplied = false;
    SelectSecond::firstItem = 0;
    SelectSecond::firstItemSet = false;
    FxSwapItems::swapShelfA = boost::none;
    FxSwapItems::swapShelfB = boost::none;
    ApplyItemToShelf::appliedItem = boost::none;
}

const MinigameSlots::Registration registration(&resetSlots);

std::string hintText(const char* name)
{
    // Without a string base the hint is empty. Otherwise the name "wrong_drug", for example, reads
    // the key "puzzles/sort_apothecary_items/hints/wrong_drug".
    if (!stringBase)
        return std::string();
    return stringBase->get(Name<StringBase>(std::string("puzzles/sort_apothecary_items/hints/") + name));
}

void showHint(Fsm& machine, const char* name)
{
    machine.showTextMessage(hintText(name));
}

void showMissingItemsHint(Fsm& machine, std::uint32_t emptyShelves)
{
    // Only one to three empty shelves have a hint: two empty shelves pick hints[1],
    // "two_items_missing", while zero or four and more show nothing.
    static const char* const hints[] = {"one_item_missing", "two_items_missing", "three_items_missing"};
    if (emptyShelves >= 1 && emptyShelves <= 3)
        showHint(machine, hints[emptyShelves - 1]);
}

// The first missing item, in item order, that the object is and that stands on no shelf yet.
boost::optional<std::uint32_t> matchingItem(const SortApothecaryItems::Minigame& data,
                                            const Name<Gamecore::InventoryObject>& object)
{
    // The shelf check lets equal objects fill equal missing items in turn: once the first such
    // item is placed, the next click with the same object matches the second.
    for (const SortApothecaryItems::Item& item : data.items)
        if (item.isMissing() && item.inventoryItem->matches(object) && !data.findShelfOfItem(item.index))
            return item.index;
    return boost::none;
}

bool isLookalikeDrug(const Name<Gamecore::InventoryObject>& object)
{
    static const Name<Gamecore::InventoryObject> bakingSoda("baking_soda");
    static const Name<Gamecore::InventoryObject> aspirin("aspirin");
    return object.matches(bakingSoda) || object.matches(aspirin);
}
}

bool SelectFirst::wrongApplyPending = false;
bool SelectFirst::wrongDrugApplied = false;
std::uint32_t SelectSecond::firstItem = 0;
bool SelectSecond::firstItemSet = false;
boost::optional<std::uint32_t> FxSwapItems::swapShelfA;
boost::optional<std::uint32_t> FxSwapItems::swapShelfB;
boost::optional<std::uint32_t> ApplyItemToShelf::appliedItem;

SelectFirst::SelectFirst(my_context context) : my_base(context)
{
    // The point where UselessApply let go of the last unfitting object, if it did.
    const boost::optional<std::pair<int, int>>& released =
        FsmStates::UselessApply<FsmStates::SortApothecaryItemsStates::Control>::releasePosition;
    // Only a drop on a shelf is answered, with wrong_drug for a lookalike. The pick maps the point
    // through the name table to an id, and only ids 6 to 55 are shelves.
    if (wrongApplyPending && released)
    {
        const MinigameSortApothecaryItems& top = this->context<MinigameSortApothecaryItems>();
        const boost::optional<std::uint32_t> id = top.pickId(Names::table(), released->first, released->second);
        if (id && Names::isShelfId(*id))
            outermost_context().postDeferredEvent(
                FsmEvents::ShowTextMessage(hintText(wrongDrugApplied ? "wrong_drug" : "wrong_item")));
    }
    // Cleared on each entry, so one unfitting drop is reported at most once.
    wrongApplyPending = false;
    wrongDrugApplied = false;
}

FsmStates::sc::result SelectFirst::react(const FsmEvents::InventoryObjectClicked& event)
{
    const SortApothecaryItems::Minigame& data = *context<MinigameSortApothecaryItems>().data;
    // Before the solving, an object that is a missing item is handed on through appliedItem.
    // Anything else, and everything after the solving, goes to UselessApply.
    if (!data.solved)
        if (const boost::optional<std::uint32_t> item = matchingItem(data, event.object))
        {
            ApplyItemToShelf::appliedItem = item;
            return transit<ApplyItemToShelf>();
        }
    // Set before UselessApply is entered, so the next entry of SelectFirst can judge where the
    // object was dropped.
    wrongApplyPending = true;
    wrongDrugApplied = isLookalikeDrug(event.object);
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result SelectFirst::react(const SortApothecaryItemsEvents::ItemClicked& event)
{
    MinigameSortApothecaryItems& top = context<MinigameSortApothecaryItems>();
    SortApothecaryItems::Minigame& data = *top.data;
    Fsm& machine = outermost_context();
    top.playSound(clickIdleSound);
    const std::uint32_t i = event.item;
    // After the solving, only rewards are taken: the item leaves its shelf in the record first,
    // then its object goes to the inventory.
    if (data.solved)
    {
        if (!data.getItem(i).reward)
        {
            showHint(machine, "wrong_reward");
            return discard_event();
        }
        top.setItemDisplayMode(Mode::Normal, i);
        if (const boost::optional<std::uint32_t> shelf = data.findShelfOfItem(i))
            data.shelves[*shelf] = boost::none;
        // The tooltip goes with the thing taken: a pointer resting on the emptied shelf moves no more.
        post_event(ScenarioEvents::RemoveTooltip());
        // A reward without an inventory object only leaves its shelf.
        if (data.getItem(i).inventoryItem)
            machine.addInventoryObject(*data.getItem(i).inventoryItem, true);
        // The last reward posts Finish for later; Init then redraws the cabinet without the taken
        // item.
        if (data.countRewardsOnShelves() == 0)
        {
            machine.postDeferredEvent(SortApothecaryItemsEvents::Finish());
            showHint(machine, "reward_taken");
        }
        return transit<Init>();
    }
    // No swaps are allowed while a shelf is empty; with two empty shelves the hint is
    // "two_items_missing".
    if (data.countEmptyShelves() > 0)
    {
        showMissingItemsHint(machine, data.countEmptyShelves());
        return discard_event();
    }
    if (data.isItemInPlace(i))
    {
        showHint(machine, "item_in_place");
        return discard_event();
    }
    // Read by SelectSecond's constructor, which the transit runs next.
    SelectSecond::firstItem = i;
    SelectSecond::firstItemSet = true;
    return transit<SelectSecond>();
}

FsmStates::sc::result SelectFirst::react(const SortApothecaryItemsEvents::ShelfClicked&)
{
    const SortApothecaryItems::Minigame& data = *context<MinigameSortApothecaryItems>().data;
    // A click on an empty shelf only reminds the player of the missing items; after the solving it
    // does nothing.
    if (!data.solved && data.countEmptyShelves() > 0)
        showMissingItemsHint(outermost_context(), data.countEmptyShelves());
    return discard_event();
}

FsmStates::sc::result SelectFirst::react(const SortApothecaryItemsEvents::IdleClick&)
{
    const SortApothecaryItems::Minigame& data = *context<MinigameSortApothecaryItems>().data;
    if (!data.solved && data.countEmptyShelves() > 0)
        showMissingItemsHint(outermost_context(), data.countEmptyShelves());
    // Forwarded, unlike the shelf click, so that the outer states hear the idle click too.
    return forward_event();
}

// The item is copied from firstItem on entry, so that value must be set before any transit here.
SelectSecond::SelectSecond(my_context context) : my_base(context), item(firstItem)
{
    this->context<MinigameSortApothecaryItems>().setItemDisplayMode(Mode::Selected, item);
}

SelectSecond::~SelectSecond()
{
    context<MinigameSortApothecaryItems>().setItemDisplayMode(Mode::Normal, item);
    firstItemSet = false;
}

FsmStates::sc::result SelectSecond::react(const FsmEvents::InventoryObjectClicked& event)
{
    const SortApothecaryItems::Minigame& data = *context<MinigameSortApothecaryItems>().data;
    // A fitting inventory object still takes over: the selection ends, and the destructor shows
    // the item plainly again.
    if (const boost::optional<std::uint32_t> matched = matchingItem(data, event.object))
    {
        ApplyItemToShelf::appliedItem = matched;
        return transit<ApplyItemToShelf>();
    }
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result SelectSecond::react(const SortApothecaryItemsEvents::ItemClicked& event)
{
    MinigameSortApothecaryItems& top = context<MinigameSortApothecaryItems>();
    const SortApothecaryItems::Minigame& data = *top.data;
    // A home item is turned down before the sameness test.
    if (data.isItemInPlace(event.item))
    {
        showHint(outermost_context(), "item_in_place");
        top.playSound(clickIdleSound);
        return discard_event();
    }
    if (event.item == item)
        return transit<SelectFirst>();
    // An item that stands on no shelf is ignored, and the selection stays.
    const boost::optional<std::uint32_t> shelf = data.findShelfOfItem(event.item);
    if (!shelf)
        return discard_event();
    return swapWith(*shelf);
}

FsmStates::sc::result SelectSecond::react(const SortApothecaryItemsEvents::ShelfClicked& event)
{
    return swapWith(event.shelf);
}

FsmStates::sc::result SelectSecond::react(const SortApothecaryItemsEvents::IdleClick&)
{
    return transit<SelectFirst>();
}

// Shelf A is where the selected item stands; shelf B is the one clicked, or the one the clicked
// item stands on. If the selected item is on no shelf, the selection just ends.
FsmStates::sc::result SelectSecond::swapWith(std::uint32_t shelf)
{
    const SortApothecaryItems::Minigame& data = *context<MinigameSortApothecaryItems>().data;
    const boost::optional<std::uint32_t> from = data.findShelfOfItem(item);
    if (!from)
        return transit<SelectFirst>();
    FxSwapItems::swapShelfA = from;
    FxSwapItems::swapShelfB = shelf;
    return transit<FxSwapItems>();
}

FxSwapItems::FxSwapItems(my_context context)
    : my_base(context), top(this->context<MinigameSortApothecaryItems>()), data(*top.data)
{
    top.busy = true;
    top.holdInputAfterClick(data.swapItemsTime);
    // Without a handed value, shelf 0 is used.
    shelfA = swapShelfA.value_or(0);
    shelfB = swapShelfB.value_or(0);
    // Objects and positions are read while the record still shows the old layout, so itemA is the
    // object that stood on A; the record swaps only after this.
    if (const SortApothecaryItems::Item* onA = data.getItemOnShelf(shelfA))
        itemA = top.findObject(Names::item(onA->index));
    if (const SortApothecaryItems::Item* onB = data.getItemOnShelf(shelfB))
        itemB = top.findObject(Names::item(onB->index));
    if (const SceneObject2d* at = top.findObject(Names::position(shelfA)))
        positionA = at->getPosition();
    if (const SceneObject2d* at = top.findObject(Names::position(shelfB)))
        positionB = at->getPosition();
    // The swap counts from its click: a game that ends while the items fade keeps it.
    data.swapShelves(shelfA, shelfB);
    fade(true);
}

FxSwapItems::~FxSwapItems()
{
    disconnectAll();
    swapShelfA = boost::none;
    swapShelfB = boost::none;
}

void FxSwapItems::exit()
{
    top.playSound(landedInPlace ? correctPlaceSound : replaceSound);
    top.busy = false;
    // Left before the fade ended (a skip rebuilds the cabinet): the items stop fading and show whole.
    // The stopped fades tell nobody, or their end would move the items of the rebuilt cabinet.
    disconnectAll();
    if (!ended && fading)
        for (SceneObject2d* item : {itemA, itemB})
            if (item)
            {
                removeAnimationSetSlot(item->getAnimationSetSlots(), fading.get());
                item->setAlpha(1.0f);
            }
}

FsmStates::sc::result FxSwapItems::react(const EventEnd&)
{
    return transit<Init>();
}

void FxSwapItems::fade(bool out)
{
    fading.reset(new AnimationSet<SceneNode>(out ? "fade_out" : "fade_in"));
    AnimationSet<SceneNode>& set = *fading;
    // Each half lasts half the swap time: a swapItemsTime of 1.0 gives a fade out of 0.5 and a
    // fade in of 0.5.
    const double seconds = data.swapItemsTime * 0.5;
    if (out)
        addFadeOutTrack(set, seconds, true, 1.0f, 0.0);
    else
        addFadeInTrack(set, seconds, true, 0.0f, 0.0);
    // Each half reports to this state once, because itemA reports only when there is no itemB.
    if (itemA)
        new AnimationFx(fading, itemA, itemB ? nullptr : this);
    if (itemB)
        new AnimationFx(fading, itemB, this);
    // Without an object to fade the half is over at once.
    if (!itemA && !itemB)
        finished(nullptr);
}

void FxSwapItems::finished(AnimationFx*)
{
    if (ended)
        return;
    // After the fade out the objects trade places. The record is already swapped, so
    // shelves[shelfB] holds the item that came from A; any item now home shows its in-place look
    // and selects the correct-place sound.
    if (fadingOut)
    {
        fadingOut = false;
        if (itemA)
            itemA->setPosition(positionB);
        if (data.isItemInPlace(shelfB))
        {
            landedInPlace = true;
            top.setItemDisplayMode(Mode::InPlace, *data.shelves[shelfB]);
        }
        if (itemB)
            itemB->setPosition(positionA);
        if (data.isItemInPlace(shelfA))
        {
            landedInPlace = true;
            top.setItemDisplayMode(Mode::InPlace, *data.shelves[shelfA]);
        }
        // The fade in then plays, and its end comes back here with fadingOut false.
        fade(false);
        return;
    }
    ended = true;
    Fsm& machine = outermost_context();
    machine.postDeferredEvent(EventEnd());
    // The Solve reaction runs now, before EventEnd redraws the cabinet; it leaves this state alone.
    if (data.countItemsInPlace() == data.items.size())
        machine.processEvent(SortApothecaryItemsEvents::Solve());
}

// The item comes from appliedItem; only an item in range that has an inventory object is put on
// the cursor.
ApplyItemToShelf::ApplyItemToShelf(my_context context) : my_base(context), item(appliedItem)
{
    const SortApothecaryItems::Minigame& data = *this->context<MinigameSortApothecaryItems>().data;
    if (item && *item < data.items.size() && data.getItem(*item).inventoryItem)
        pickUpInventoryObject(outermost_context(), *data.getItem(*item).inventoryItem);
}

ApplyItemToShelf::~ApplyItemToShelf()
{
    appliedItem = boost::none;
}

void ApplyItemToShelf::exit()
{
    dropCarriedInventoryObject(outermost_context());
}

FsmStates::sc::result ApplyItemToShelf::react(const SortApothecaryItemsEvents::ShelfClicked& event)
{
    MinigameSortApothecaryItems& top = context<MinigameSortApothecaryItems>();
    SortApothecaryItems::Minigame& data = *top.data;
    // With no item, a shelf beyond the record, or a shelf already taken, the placing is given up
    // and the state returns to selecting.
    if (!item || event.shelf >= data.shelves.size() || data.shelves[event.shelf])
        return transit<SelectFirst>();
    data.shelves[event.shelf] = *item;
    Fsm& machine = outermost_context();
    // The placed object leaves the inventory. When this fills the last empty shelf, a hint says
    // that all items stand on shelves.
    machine.removeInventoryObject(*data.getItem(*item).inventoryItem);
    if (data.countEmptyShelves() == 0)
        showHint(machine, "all_items_on_shelves");
    return transit<Init>();
}

FsmStates::sc::result ApplyItemToShelf::react(const SortApothecaryItemsEvents::ItemClicked&)
{
    return transit<SelectFirst>();
}

FsmStates::sc::result ApplyItemToShelf::react(const SortApothecaryItemsEvents::IdleClick&)
{
    return transit<SelectFirst>();
}

FsmStates::sc::result ApplyItemToShelf::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<SelectFirst>();
}

FsmStates::sc::result ApplyItemToShelf::react(const FsmEvents::InventoryObjectClicked& event)
{
    // The other object is posted again, so SelectFirst, entered by this transit, takes it as a
    // fresh choice.
    outermost_context().postDeferredEvent(event);
    return transit<SelectFirst>();
}
