/*
 * Implements the idle control state of the voodoo circle, where clicks move the puzzle on in
 * order: clearing garbage, spell items and moss, drawing with the chalk, then placing spell items.
 * The constructor checks whether the spell is enabled in the spell book; without it every scene
 * click only shows a hint. Clicking an inventory object transits to Drawing or ApplySpellItem when
 * it fits the current stage. Otherwise it sets hintPending and enters UselessApply, so the next
 * Idle entry explains why the drop failed. Static flags, cleared by the reset registration, carry
 * that hint state between Idle instances.
 */
#include "game/minigames/voodoo_circle/Idle.h"

#include "game/minigames/voodoo_circle/ApplySpellItem.h"
#include "game/minigames/voodoo_circle/Drawing.h"
#include "game/minigames/voodoo_circle/VoodooCircleIds.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/minigames/puzzles/frame/CountSetFlags.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

namespace
{
namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;
using namespace FsmStates::VoodooCircleIds;
typedef FsmStates::VoodooCircleStates::ControlStates::Idle IdleState;

void resetIdleSlots()
{
    // Both flags are cleared whenever the registered slot resets run.
    IdleState::hintPending = false;
    IdleState::spellItemApplied = false;
}

const MinigameSlots::Registration idleRegistration(&resetIdleSlots);
}

const char* const IdleState::clickSound = "sound/sfx/sfx_m_click_idle";
const char* const IdleState::foundSound = "sound/sfx/sfx_item_found";
bool IdleState::hintPending = false;
bool IdleState::spellItemApplied = false;

std::string IdleState::hint(const char* name)
{
    return stringBase ? stringBase->get(Name<StringBase>(std::string("puzzles/voodoo_circle/hints/") + name))
                      : std::string();
}

IdleState::Idle(my_context context)
    : my_base(context), top(this->context<MinigameVoodooCircle>()), data(*top.data)
{
    // Without game data or a spell book, spellKnown is not set here.
    if (gameData && gameData->spellBook)
    {
        const Gamecore::Spell* page = gameData->spellBook->findSpell(data.spell);
        spellKnown = page && page->enabled;
    }
    // Explains only after a useless apply that recorded a release position; both flags are then
    // cleared either way, so the explanation is given once.
    if (hintPending && UselessApply<Control>::releasePosition)
        explainRelease();
    hintPending = false;
    spellItemApplied = false;
    // Slots stay inert while nothing is carried.
    setSlotsInteractive(top, false);
}

void IdleState::explainRelease()
{
    const std::pair<int, int> at = *UselessApply<Control>::releasePosition;
    // Whether the drop landed on a slot decides between the drawing and spell-item hints.
    const boost::optional<std::uint32_t> id = top.pickId(Control::nameTable(), at.first, at.second);
    const bool onSlot = id && isSlotId(*id);
    const char* text = nullptr;
    // The checks follow the puzzle's stages, and the first unmet stage names the hint.
    if (!spellKnown)
        text = "spell_unknown";
    else if (!data.isCircleCleared())
        text = "cannot_put_item_before_clearing_garbage";
    else if (data.countDrawnShapes() < data.numShapes)
        text = spellItemApplied || onSlot ? "cannot_put_item_before_drawing" : "wrong_item_for_drawing";
    else if (data.isReadyForSpellItems() && onSlot)
        text = "wrong_spell_item";
    if (text)
        outermost_context().postDeferredEvent(FsmEvents::ShowTextMessage(hint(text)));
}

void IdleState::setSlotsInteractive(MinigameVoodooCircle& top, bool carrying)
{
    const MinigameVoodooCircle::Record& data = *top.data;
    // Regular slots are the indices below centralSlot, with consecutive ids from firstSlotId; a
    // slot already holding an item stays inert.
    for (std::uint32_t s = 0; s < data.centralSlot(); ++s)
        if (SceneObject2d* slot = top.objectById(firstSlotId + s))
            slot->setInteractive(carrying && !data.findSpellItemInSlot(s));
    if (SceneObject2d* central = top.objectById(centralSlotId))
        central->setInteractive(carrying && data.conduit &&
                                data.spellItems[*data.conduit].state != VoodooCircle::SpellItemPlaced);
}

FsmStates::sc::result IdleState::react(const FsmEvents::InventoryObjectClicked& event)
{
    // The chalk starts drawing only when the record is ready for it; otherwise it takes the
    // useless-apply path below.
    if (event.object.matches(Drawing::chalk()) && data.isReadyForDrawing())
        return transit<Drawing>();
    // Spell items apply only after every shape is drawn and before the puzzle is solved; an item
    // already placed is not found.
    if (data.countDrawnShapes() == data.numShapes && !data.solved)
        if (const boost::optional<std::size_t> item = data.findUnplacedSpellItem(event.object))
        {
            ApplySpellItem::item = *item;
            return transit<ApplySpellItem>();
        }
    hintPending = true;
    // Records whether the object is a spell item at all, for explainRelease.
    spellItemApplied = static_cast<bool>(data.findSpellItem(event.object));
    // Slots are opened as when carrying, for the useless apply.
    setSlotsInteractive(top, true);
    return UselessApply<Control>::enter(*this, event.object);
}

FsmStates::sc::result IdleState::react(const VoodooCircleEvents::GarbageObjectClicked& event)
{
    // With an unknown spell or an index beyond the garbage, the click only shows a hint and is
    // consumed.
    if (!spellKnown || event.index >= data.garbageMoved.size())
    {
        showHint();
        return discard_event();
    }
    top.playSound(clickSound);
    data.garbageMoved[event.index] = true;
    checkCircleCleared();
    // Each successful clearing click returns through Init.
    return transit<Init>();
}

FsmStates::sc::result IdleState::react(const VoodooCircleEvents::SpellItemClicked& event)
{
    if (!spellKnown || event.index >= data.spellItems.size())
    {
        showHint();
        return discard_event();
    }
    VoodooCircle::SpellItem& item = data.spellItems[event.index];
    top.playSound(foundSound);
    outermost_context().addInventoryObject(item.object, true);
    // The taken item goes into the inventory and its state leaves the scene.
    item.state = VoodooCircle::SpellItemTaken;
    checkCircleCleared();
    return transit<Init>();
}

FsmStates::sc::result IdleState::react(const VoodooCircleEvents::MossClicked&)
{
    if (!spellKnown)
    {
        showHint();
        return discard_event();
    }
    top.playSound(foundSound);
    data.mossTaken = true;
    outermost_context().addInventoryObject(MinigameVoodooCircle::moss(), true);
    checkCircleCleared();
    return transit<Init>();
}

FsmStates::sc::result IdleState::react(const VoodooCircleEvents::SpellSlotClicked&)
{
    showHint();
    return discard_event();
}

FsmStates::sc::result IdleState::react(const VoodooCircleEvents::IdleClick&)
{
    showHint();
    return discard_event();
}

void IdleState::checkCircleCleared()
{
    // Called after each clearing click; it does nothing until the record reports the circle
    // cleared.
    if (!data.isCircleCleared())
        return;
    top.playCircleFlash();
    outermost_context().showTextMessage(hint("circle_cleared"));
}

void IdleState::showHint()
{
    const char* text = nullptr;
    if (!spellKnown)
        text = "spell_unknown";
    else if (Gamecore::Minigames::Puzzles::countSetFlags(data.garbageMoved) < data.garbageMoved.size() ||
             data.countSpellItemsWithState() < data.countSpellItemsOnScene() || !data.mossTaken)
        text = "need_to_clear_garbage";
    else if (data.countDrawnShapes() < data.numShapes)
    {
        // The drawing hint depends on whether the chalk is already in the inventory.
        const bool chalkCarried = gameData && gameData->inventory && gameData->inventory->isCarried(Drawing::chalk());
        text = chalkCarried ? "need_to_draw" : "need_chalk_to_draw";
    }
    else if (!data.solved)
        text = "need_to_put_spell_items";
    // Once solved with the spell known, no hint is shown.
    if (text)
        outermost_context().showTextMessage(hint(text));
}
