/*
 * Runs the rope-threading step of the dove cote. On entry the loose end is anchored at the centre
 * of the last threaded roll and the rope is put on the cursor. Its reach is fixed as the correct
 * sequence's length plus slack. Mouse and cursor events go to prioritized handlers that stretch
 * the loose end and note when it would overrun that reach. Each roll click, right click or
 * inventory click edits the record's rope and leaves for Init. On exit the rope stays in hand,
 * goes back to the inventory with the threading cleared, or is used up on a solved cote.
 */
#include "game/minigames/dove_cote/PullRope.h"

#include "game/minigames/dove_cote/DoveCoteSceneNames.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneTexturedLine2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/screens/HudEvents.h"

#include <algorithm>

namespace
{
namespace DoveCote = Gamecore::Minigames::Puzzles::DoveCote;
using namespace DoveCoteSceneNames;

const float lineDepth = -50.0f;
const double ropeHelpSeconds = 20.0;
const int mouseMove = 6;
}

const float FsmStates::DoveCoteStates::ControlStates::PullRope::slack = 60.0f;

FsmStates::DoveCoteStates::ControlStates::PullRope::PullRope(my_context context)
    : my_base(context), top(this->context<MinigameDoveCote>()), data(*top.data)
{
    // With no roll threaded yet, or no object for that roll, the loose end starts at the origin.
    if (!data.rope.empty())
        if (const boost::optional<std::pair<float, float>> centre = top.rollCentre(data.rope.back()))
        {
            startX = centre->first;
            startY = centre->second;
        }
    // Both lengths are computed once per entry; each roll click leaves the state, so a changed
    // rope is measured again only when the state is next entered.
    maxLength = top.ropeLength(data.correctSequence) + slack;
    pathLength = top.ropeLength(data.rope);
    if (SceneTexturedLine2d* line = top.ropeEnd)
    {
        // A zero-length segment until the first mouse move stretches it toward the pointer.
        line->setLine(startX, startY, startX, startY, lineDepth);
        line->setVisible(true);
    }
    Fsm& machine = outermost_context();
    putOnCursor(machine, DoveCoteSceneNames::rope);
    machine.postDeferredEvent(HudEvents::SelectInventoryObject(DoveCoteSceneNames::rope));
    // Shown at most once per record, and only once the rope holds at least two entries.
    if (data.rope.size() >= 2 && !data.ropeHelpShown)
    {
        machine.postDeferredEvent(
            FsmEvents::ShowTextMessage(MinigameDoveCote::hintText("rope_help"), ropeHelpSeconds));
        data.ropeHelpShown = true;
    }
}

void FsmStates::DoveCoteStates::ControlStates::PullRope::exit()
{
    if (top.ropeEnd)
        top.ropeEnd->setVisible(false);
    Fsm& machine = outermost_context();
    // False when the last click keeps the rope in hand for the next threading step.
    if (putDownOnExit)
    {
        if (machine.attachedCursorSprite)
            machine.attachedCursorSprite->setVisible(false);
        machine.attachedCursorAllowed = false;
        machine.postDeferredEvent(HudEvents::ClearInventoryObjectSelection());
        currentCursorRequest().objectHeld = false;
        // A solved cote uses the rope up; an unfinished threading is dropped and the rope
        // returned, while a rope secured on both rings is left as laid.
        if (data.solved)
        {
            if (gameData && gameData->inventory && gameData->inventory->isCarried(DoveCoteSceneNames::rope))
                machine.removeInventoryObject(DoveCoteSceneNames::rope);
        }
        else if (!data.isRopeSecuredOnBothRings())
        {
            data.rope.clear();
            machine.addInventoryObject(DoveCoteSceneNames::rope, false);
        }
    }
    top.playSound(putSoundOnExit ? MinigameFrame::putSound : MinigameDoveCote::clickSound);
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::PullRope::react(const FsmEvents::MouseEvent& event)
{
    // The pointer work runs in a prioritized handler tied to this state's liveness; forwarding
    // still hands the event on to the Control.
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onMouse(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::PullRope::react(const FsmEvents::SetCursor& event)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onSetCursor(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::PullRope::react(const FsmEvents::InventoryObjectClicked& event)
{
    // Picking an inventory object abandons the threading, and the default put-down on exit returns
    // the rope; the click is posted again for the next states to handle.
    data.rope.clear();
    outermost_context().postDeferredEvent(event);
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::PullRope::react(const DoveCoteEvents::RightClick&)
{
    if (!data.rope.empty())
        data.rope.pop_back();
    // The rope is put down, with the put sound, only once its last entry is gone: [2, 4] becomes
    // [2] and stays held, [2] becomes [] and is dropped.
    putDownOnExit = data.rope.empty();
    putSoundOnExit = data.rope.empty();
    return transit<Init>();
}

FsmStates::sc::result FsmStates::DoveCoteStates::ControlStates::PullRope::react(const DoveCoteEvents::RollClicked& event)
{
    const std::uint32_t roll = event.index;
    // Set by the last mouse move when the loose end reached past the rope's length.
    if (tooShort)
    {
        top.showHint("rope_too_short");
        return discard_event();
    }
    if (data.rope.empty() || roll == data.rope.back())
        return discard_event();
    if (data.isPipeLocked(roll, data.rope.back()))
    {
        top.showHint("pipe_already_locked");
        return discard_event();
    }
    if (roll == data.rope.front())
    {
        top.showHint("ring_already_used");
        return discard_event();
    }
    if (data.countRollUses(roll) >= 2)
    {
        top.showHint("cannot_use_one_roll_more_than_twice");
        return discard_event();
    }
    putDownOnExit = false;
    // Clicking the roll before the last steps back: with rope [3, 5, 7], a click on 5 gives [3,
    // 5].
    if (data.rope.size() >= 2 && roll == data.rope[data.rope.size() - 2])
    {
        data.rope.pop_back();
        return transit<Init>();
    }
    data.rope.push_back(roll);
    // Reaching the second ring ends the threading: the rope leaves the inventory and stays laid,
    // and the hint says whether it matches the correct sequence.
    if (data.isRopeSecuredOnBothRings())
    {
        putDownOnExit = true;
        outermost_context().removeInventoryObject(DoveCoteSceneNames::rope);
        top.showHint(data.isRopeCorrect() ? "rope_secured_on_both_rings_correct" : "rope_secured_on_both_rings_wrong");
    }
    return transit<Init>();
}

bool FsmStates::DoveCoteStates::ControlStates::PullRope::onMouse(const FsmEvents::MouseEvent& event)
{
    SceneTexturedLine2d* line = top.ropeEnd;
    if (event.type != mouseMove || !line)
        return false;
    line->setLine(startX, startY, static_cast<float>(event.x), static_cast<float>(event.y), lineDepth);
    // With maxLength 400 and pathLength 350, a segment of width 80 gives 430 > 400, so tooShort is
    // set and the width is clamped to 50.
    tooShort = pathLength + line->getWidth() > maxLength;
    // A path already longer than the rope leaves nothing to draw.
    if (tooShort)
        line->setWidth(std::max(0.0f, maxLength - pathLength));
    return false;
}

bool FsmStates::DoveCoteStates::ControlStates::PullRope::onSetCursor(const FsmEvents::SetCursor& event)
{
    const boost::optional<std::uint32_t> id = top.pickId(DoveCoteSceneNames::table, event.x, event.y);
    // Only a roll id whose index (id minus firstRollId) is below the configured roll count gets
    // the interact cursor, and only then is true returned.
    if (!id || !isRollId(*id) || *id - firstRollId >= data.rollCount)
        return false;
    currentCursorRequest().cursor = MinigameFrame::interactCursor();
    return true;
}
