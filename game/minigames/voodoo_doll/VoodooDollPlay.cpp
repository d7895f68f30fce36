/*
 * Handles the player's choices while no effect plays. Idle turns a click on an ingredient into
 * ApplyIngredient; the click can come from the inventory or, once every ingredient lies on the
 * doll, from one of them on the doll. ApplyIngredient carries that ingredient on the cursor until
 * the next click. That click lays it on a spot, adds it into the middle or puts it back, and most
 * branches return to Init, which rebuilds the doll from the record. Both states hand the index to
 * the next state through a static that is set just before transit and read by that state's
 * constructor. Leaving ApplyIngredient by a transition drops the carried object.
 */
#include "game/minigames/voodoo_doll/VoodooDollPlay.h"

#include "game/minigames/voodoo_doll/VoodooDollEffects.h"
#include "game/minigames/voodoo_doll/VoodooDollNames.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

namespace
{
using namespace VoodooDollNames;
using FsmStates::VoodooDollStates::ControlStates::ApplyIngredient;

const char* const canMixHint = "spellmixing/common/hints/can_mix_spells";
const char* const needMoreHint = "spellmixing/common/hints/need_more_ingredients";
const char* const readyHint = "spellmixing/voodoo_doll/hints/ready_to_combine";
const char* const wrongOrderHint = "spellmixing/voodoo_doll/hints/wrong_order";
const char* const middleHint = "spellmixing/voodoo_doll/hints/sticks_in_the_middle";

// This empties ApplyIngredient's entry argument. It is handed to the slot registration made in
// that state's constructor.
void clearApplySlot()
{
    ApplyIngredient::nextIngredient = boost::none;
}
}

boost::optional<unsigned> FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::nextIngredient;

FsmStates::VoodooDollStates::ControlStates::Idle::Idle(my_context context) : my_base(context) {}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::Idle::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    const MinigameVoodooDoll& top = context<MinigameVoodooDoll>();
    // The index returned is that of the first ingredient whose inventory item matches the clicked
    // object.
    if (const boost::optional<unsigned> ingredient = top.data->findIngredient(event.object))
    {
        ApplyIngredient::nextIngredient = *ingredient;
        return transit<ApplyIngredient>();
    }
    // Any object that is not an ingredient goes to the frame's handling of a useless apply.
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::Idle::react(
    const VoodooDollEvents::SceneObjectClicked& event)
{
    MinigameVoodooDoll& top = context<MinigameVoodooDoll>();
    const MinigameVoodooDoll::Record& record = *top.data;
    // Only in the combining phase can an ingredient lying on the doll be picked up; while the
    // player is still laying them, such a click only shows a hint.
    if (record.areAllIngredientsPlaced() && isIngredientId(event.id))
    {
        // For example, id 26 is ingredient 2. Ids beyond the configured ingredient count fall
        // through to the hint.
        const unsigned ingredient = event.id - firstIngredientId;
        if (ingredient < record.ingredientCount())
        {
            // The object is hidden at once; Init's rebuild from the record decides its visibility
            // afterwards.
            if (SceneObject2d* object = top.ingredientObject(ingredient))
                object->setVisible(false);
            ApplyIngredient::nextIngredient = ingredient;
            return transit<ApplyIngredient>();
        }
    }
    showIdleHint();
    return discard_event();
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::Idle::react(const VoodooDollEvents::IdleClick&)
{
    showIdleHint();
    return discard_event();
}

void FsmStates::VoodooDollStates::ControlStates::Idle::showIdleHint()
{
    const MinigameVoodooDoll& top = context<MinigameVoodooDoll>();
    const MinigameVoodooDoll::Record& record = *top.data;
    // A finished doll has nothing more to tell, also when it was skipped with nothing laid on it.
    if (record.solved)
        return;
    // The hint depends on progress: with nothing laid it tells that mixing is possible, with some
    // laid that more are needed, and with all laid that they are ready to combine.
    if (record.countPlaced() == 0)
        top.showHint(canMixHint);
    else if (!record.areAllIngredientsPlaced())
        top.showHint(needMoreHint);
    else
        top.showHint(readyHint);
}

FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::ApplyIngredient(my_context context)
    : my_base(context), ingredient(nextIngredient.value_or(0))
{
    static const MinigameSlots::Registration registration(&clearApplySlot);
    MinigameVoodooDoll& top = this->context<MinigameVoodooDoll>();
    Fsm& machine = outermost_context();
    // An index beyond the configuration puts nothing on the cursor; the first scene click then
    // returns to Init.
    if (ingredient < top.data->ingredientCount())
    {
        const Name<Gamecore::InventoryObject>& item = top.data->ingredient(ingredient).inventoryItem;
        putOnCursor(machine, item);
        // The HUD selects the item only while the player still carries it. An ingredient taken
        // back from the doll was removed from the inventory when it was laid.
        if (gameData && gameData->inventory && gameData->inventory->isCarried(item))
            machine.postDeferredEvent(HudEvents::SelectInventoryObject(item));
    }
    // The cursor is marked as holding an object even when the index put nothing on it.
    currentCursorRequest().objectHeld = true;
    top.playSound(MinigameFrame::pickSound);
}

FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::~ApplyIngredient()
{
    nextIngredient = boost::none;
}

void FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::exit()
{
    // Every transition out of this state, whether it places the ingredient or puts it back, takes
    // the object off the cursor.
    dropCarriedInventoryObject(outermost_context());
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::react(
    const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::react(
    const FsmEvents::InventoryObjectClicked& event)
{
    // The click is posted again, so Init defers it and the fresh Idle handles it as a new pick.
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::react(
    const VoodooDollEvents::IdleClick&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::react(
    const VoodooDollEvents::SceneObjectClicked& event)
{
    MinigameVoodooDoll& top = context<MinigameVoodooDoll>();
    MinigameVoodooDoll::Record& record = *top.data;
    const unsigned count = static_cast<unsigned>(record.ingredientCount());
    // A stale index puts the ingredient back.
    if (ingredient >= count)
        return transit<Init>();
    // A click counts as on the side when it lands on the pentagram itself or on any of the twenty
    // side slots.
    const bool onSide = event.id == pentagramId || isSideSlotId(event.id);
    if (record.areAllIngredientsPlaced())
    {
        // Combining: only the next one in the configured order goes into the middle.
        if (event.id != centralSlotId)
            return transit<Init>();
        // Ingredients are added in index order, so `addedCount` is the index of the next one. The
        // central one is index 0 and is added while laying, so combining starts at 1; with
        // `addedCount` 2, only ingredient 2 is accepted.
        if (ingredient == record.addedCount)
            return addIntoMiddle();
        top.showHint(wrongOrderHint);
        return transit<Init>();
    }
    const Name<Gamecore::InventoryObject>& item = record.ingredient(ingredient).inventoryItem;
    if (record.ingredient(ingredient).central)
    {
        if (event.id == centralSlotId)
        {
            // The central ingredient goes to the last spot, count - 1 (for example spot 4 of 5),
            // which spotObject shows as "slot_central".
            outermost_context().removeInventoryObject(item);
            record.setSpot(ingredient, count - 1);
            return addIntoMiddle();
        }
        if (onSide)
            top.showHint(middleHint);
        return transit<Init>();
    }
    if (onSide)
    {
        // The click point chooses the spot, not the slot clicked. The checked configuration always leaves
        // a side spot free here; without one the ingredient goes back.
        const boost::optional<unsigned> spot =
            top.chooseSideSpot(static_cast<std::uint32_t>(event.x), static_cast<std::uint32_t>(event.y));
        // When no side spot is free, the item stays in the inventory and the record is left
        // unchanged.
        if (spot)
        {
            outermost_context().removeInventoryObject(item);
            record.setSpot(ingredient, *spot);
        }
        return transit<Init>();
    }
    // A side ingredient clicked into the middle is refused with a hint.
    if (event.id == centralSlotId)
        top.showHint(middleHint);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::VoodooDollStates::ControlStates::ApplyIngredient::addIntoMiddle()
{
    MinigameVoodooDoll::Record& record = *context<MinigameVoodooDoll>().data;
    // Counted before the effect: leaving during it keeps the ingredient added.
    ++record.addedCount;
    FxAddIngredient::nextIngredient = ingredient;
    return transit<FxAddIngredient>();
}
