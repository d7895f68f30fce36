/*
 * Runs two dove cote states that carry an item on the cursor. ApplyRope and ApplySeeds pick up
 * their item on entry and choose their exit sound by itemUsed, and each click while carrying ends
 * in Init, except seeds on the feeder, which lead to DoveFlying. The rope takes only when the dove
 * is inside, every door is closed and the clicked roll is the first or last of correctSequence.
 * Seeds on the feeder appear in the scene and leave the inventory. Clicks on other targets go
 * through elsewhere, which may show a hint.
 */
#include "game/minigames/dove_cote/ApplyItem.h"

#include "game/minigames/dove_cote/DoveCoteSceneNames.h"
#include "game/minigames/dove_cote/DoveFlying.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/screens/HudEvents.h"

namespace
{
namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;

const char* const seedsUseSound = "sound/sfx/mg/dove_cote/mg_seeds_use";

// The object on the cursor and selected in the strip, with the pick sound.
void pickUp(Fsm& machine, const Name<Gamecore::InventoryObject>& object)
{
    // The item is put on the cursor, its strip selection is posted, and the pick sound plays, in
    // that order.
    FsmStates::putOnCursor(machine, object);
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(object));
    playSoundFx(machine.effectsSounds, soundFxList(), FsmStates::MinigameFrame::pickSound);
}

// The carried object off the cursor and out of the strip's selection.
void putDown(Fsm& machine)
{
    // The sprite is hidden and attaching it is turned off, so the cursor no longer shows the item.
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
}
}

FsmStates::DoveCoteStates::ControlStates::ApplyRope::ApplyRope(my_context context) : my_base(context)
{
    pickUp(outermost_context(), DoveCoteSceneNames::rope);
}

void FsmStates::DoveCoteStates::ControlStates::ApplyRope::exit()
{
    MinigameDoveCote& top = context<MinigameDoveCote>();
    // A used rope plays only the click sound and skips putDown. An unused one is put down with the
    // put sound.
    if (itemUsed)
        top.playSound(MinigameDoveCote::clickSound);
    else
    {
        putDown(outermost_context());
        top.playSound(MinigameFrame::putSound);
    }
    // Both endings clear the held flag of the cursor request.
    currentCursorRequest().objectHeld = false;
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const FsmEvents::InventoryObjectClicked& event)
{
    // The click is posted again, so that Init can handle it after this state is left.
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const DoveCoteEvents::RollClicked& event)
{
    MinigameDoveCote& top = context<MinigameDoveCote>();
    DoveCote::Minigame& data = *top.data;
    const std::uint32_t r = event.index;
    if (!data.doveInside)
        top.showHint("need_to_lure_dove_before_using_rope");
    else if (!data.areAllDoorsClosed())
        top.showHint("need_to_close_all_doors_before_locking_them");
    else if (!data.correctSequence.empty() && (r == data.correctSequence.front() || r == data.correctSequence.back()))
    {
        // The first roll of the rope is recorded, and itemUsed picks the click sound on exit.
        data.rope.push_back(r);
        itemUsed = true;
        top.showHint("rope_secured_on_first_ring");
    }
    else
        top.showHint("wrong_start_roll");
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::elsewhere()
{
    MinigameDoveCote& top = context<MinigameDoveCote>();
    // With the dove inside there is no hint, and the rope is simply put down.
    if (!top.data->doveInside)
        top.showHint("need_to_lure_dove_before_using_rope");
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const DoveCoteEvents::IdleClick&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const DoveCoteEvents::LockPipeClicked&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const DoveCoteEvents::DoorClicked&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplyRope::react(const DoveCoteEvents::BirdFeederClicked&)
{
    return elsewhere();
}

FsmStates::DoveCoteStates::ControlStates::ApplySeeds::ApplySeeds(my_context context) : my_base(context)
{
    pickUp(outermost_context(), DoveCoteSceneNames::seeds);
}

void FsmStates::DoveCoteStates::ControlStates::ApplySeeds::exit()
{
    // Unlike the rope, the seeds are always put down. Only the sound depends on whether they were
    // used.
    putDown(outermost_context());
    context<MinigameDoveCote>().playSound(itemUsed ? seedsUseSound : MinigameFrame::putSound);
    currentCursorRequest().objectHeld = false;
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const FsmEvents::NonInteractiveHudAreaClicked&)
{
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const FsmEvents::InventoryObjectClicked& event)
{
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const DoveCoteEvents::BirdFeederClicked&)
{
    MinigameDoveCote& top = context<MinigameDoveCote>();
    itemUsed = true;
    // The feeder shows the seeds when the scene has their object.
    if (SceneObject2d* seeds = top.findSceneNodeById(DoveCoteSceneNames::seedsId))
        seeds->setVisible(true);
    // The seeds lie on the feeder now, not in the strip as well.
    outermost_context().removeInventoryObject(DoveCoteSceneNames::seeds);
    // Seeds on the feeder start the dove's flight instead of going back to Init.
    return transit<DoveFlying>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::elsewhere()
{
    // Every click other than the feeder gives the same hint and drops the seeds.
    context<MinigameDoveCote>().showHint("wrong_item_no_dove");
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const DoveCoteEvents::IdleClick&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const DoveCoteEvents::RollClicked&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const DoveCoteEvents::LockPipeClicked&)
{
    return elsewhere();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::ApplySeeds::react(const DoveCoteEvents::DoorClicked&)
{
    return elsewhere();
}
