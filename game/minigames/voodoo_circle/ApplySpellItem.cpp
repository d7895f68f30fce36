/*
 * Handles the state where a spell item from the inventory is on the cursor. Idle stores the chosen
 * index in the static item before transiting here. The constructor copies it into carried only if
 * it indexes an existing spell item, puts that object on the cursor and selects it in the HUD.
 * While the state lives, setCarrying makes scene objects inert and slots clickable; exit reverses
 * that and drops the cursor object. A click on a fitting slot removes the object from the
 * inventory and places it in the record, and every reaction ends by returning to Init.
 */
#include "game/minigames/voodoo_circle/ApplySpellItem.h"

#include "game/minigames/voodoo_circle/Idle.h"
#include "game/minigames/voodoo_circle/VoodooCircleIds.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/DropCarriedInventoryObject.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/screens/HudEvents.h"

namespace
{
using namespace FsmStates::VoodooCircleIds;
typedef FsmStates::VoodooCircleStates::ControlStates::ApplySpellItem ApplyState;

void resetApplySlots()
{
    // Registered reset: clears the pending index whenever the slot resets run.
    ApplyState::item = boost::none;
}

const MinigameSlots::Registration applyRegistration(&resetApplySlots);
}

boost::optional<std::size_t> ApplyState::item;

ApplyState::ApplySpellItem(my_context context)
    : my_base(context), top(this->context<MinigameVoodooCircle>()), data(*top.data)
{
    // An index beyond spellItems leaves carried empty. Nothing goes on the cursor, but the state
    // still enters, and every slot click then just returns to Init.
    if (item && *item < data.spellItems.size())
        carried = item;
    setCarrying(true);
    Fsm& machine = outermost_context();
    if (carried)
    {
        const Name<Gamecore::InventoryObject>& object = data.spellItems[*carried].object;
        putOnCursor(machine, object);
        machine.postDeferredEvent(HudEvents::SelectInventoryObject(object));
    }
    // The held flag is set even when nothing was put on the cursor.
    currentCursorRequest().objectHeld = true;
    playSoundFx(machine.effectsSounds, soundFxList(), MinigameFrame::pickSound);
}

ApplyState::~ApplySpellItem()
{
    // Cleared on destruction so a later entry cannot reuse a stale index.
    item = boost::none;
}

void ApplyState::exit()
{
    // Interactivity is restored before the cursor object is dropped; the statechart calls exit
    // before the destructor.
    setCarrying(false);
    dropCarriedInventoryObject(outermost_context());
}

void ApplyState::setCarrying(bool carrying)
{
    // Garbage objects have consecutive ids from firstGarbageId, one per garbageMoved entry; spell
    // items are touched only while onScene.
    for (std::uint32_t i = 0; i < data.garbageMoved.size(); ++i)
        if (SceneObject2d* object = top.objectById(firstGarbageId + i))
            object->setInteractive(!carrying);
    for (std::uint32_t i = 0; i < data.spellItems.size(); ++i)
        if (data.spellItems[i].onScene)
            if (SceneObject2d* object = top.objectById(firstSpellItemId + i))
                object->setInteractive(!carrying);
    if (SceneObject2d* moss = top.objectById(mossId))
        moss->setInteractive(!carrying);
    // Slots take the opposite sense: they become interactive while carrying, except those Idle
    // finds already filled.
    Idle::setSlotsInteractive(top, carrying);
}

bool ApplyState::carriesConduit() const
{
    // True only when a conduit is configured and it is the carried item's index.
    return carried && data.conduit && *data.conduit == *carried;
}

FsmStates::sc::result ApplyState::refuse()
{
    // Leaving for Init runs exit, so the refused item goes back off the cursor.
    outermost_context().showTextMessage(Idle::hint("doll_in_the_middle"));
    return transit<Init>();
}

FsmStates::sc::result ApplyState::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result ApplyState::react(const FsmEvents::InventoryObjectClicked& event)
{
    // Reposted deferred so the clicked object is handled again once this state has gone.
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result ApplyState::react(const VoodooCircleEvents::IdleClick&)
{
    return transit<Init>();
}

FsmStates::sc::result ApplyState::react(const VoodooCircleEvents::SpellSlotClicked& event)
{
    // A slot object beyond the configured items takes nothing.
    if (!carried || event.slot >= data.centralSlot())
        return transit<Init>();
    // The conduit item fits only the central slot, so a regular slot refuses it.
    if (carriesConduit())
        return refuse();
    // The object leaves the inventory before the record places it.
    outermost_context().removeInventoryObject(data.spellItems[*carried].object);
    data.placeSpellItem(event.slot, *carried);
    return transit<Init>();
}

FsmStates::sc::result ApplyState::react(const VoodooCircleEvents::ConduitSlotClicked&)
{
    if (!carried)
        return transit<Init>();
    // Every other item fits only a regular slot.
    if (!carriesConduit())
        return refuse();
    outermost_context().removeInventoryObject(data.spellItems[*carried].object);
    data.placeConduit();
    return transit<Init>();
}
