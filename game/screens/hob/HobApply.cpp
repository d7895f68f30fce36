/*
 * The inner states that follow a seek: holding an inventory object on the cursor and using it on a
 * piece, the penalty after too many miss clicks, and the fade before leaving. A state that moves
 * to Apply or Penalty first fills a static slot (nextObject, nextPoint), which the entered state's
 * constructor reads and empties. Mouse and cursor events are not handled in the reaction itself:
 * each one registers a prioritized handler tied to the state's liveness and forwards the event.
 * Apply and Penalty go back to Seek through a posted event or when their time runs out, and
 * FadeOut ends in leave.
 */
#include "game/screens/hob/HobStates.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/render/RenderWnd.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/HudEvents.h"

#include <boost/statechart/result.hpp>

#include <cmath>

namespace
{
const int inputHandlerPriority = 6;
const char* const pickSound = "sound/sfx/sfx_inv_item_pick";
const char* const penaltySound = "sound/sfx/hob/ho_penalty";
// Requested by Penalty, and disabled or enabled again around the pause menu.
const Name<Gamecore::Cursor> lockCursor("lock");
// Two turns over the penalty: 4 pi, as single precision gives it.
const double spiralAngle = 12.566370964050293;

// The values of a mouse event's type, as onClick reads them.
enum MouseType
{
    leftDown = 0,
    leftUp = 1,
    rightDown = 2
};
}

// The constructor empties it at once, so a later entry can't reuse an object from an earlier one.
const Gamecore::InventoryObject* FsmStates::HobStates::Apply::nextObject = nullptr;
// Set just before Penalty is posted and emptied by its constructor.
boost::optional<std::pair<float, float>> FsmStates::HobStates::Penalty::nextPoint;

FsmStates::HobStates::Apply::Apply(my_context entry) : my_base(entry), object(nextObject)
{
    nextObject = nullptr;
    Fsm& machine = outermost_context();
    if (machine.attachedCursorSprite)
    {
        // A null object still enters Apply: the sprite is shown, but its picture stays as it was.
        if (object && object->texture)
            machine.attachedCursorSprite->setPicture(createTextureInst(object->texture));
        machine.attachedCursorSprite->setVisible(true);
    }
    machine.attachedCursorAllowed = true;
    // Held until exit clears it.
    currentCursorRequest().objectHeld = true;
    playSoundFx(machine.effectsSounds, soundFxList(), pickSound);
}

FsmStates::HobStates::Apply::~Apply() = default;

// Runs on a transition out, and undoes only the held flag.
void FsmStates::HobStates::Apply::exit()
{
    currentCursorRequest().objectHeld = false;
}

// A piece matches only when an object is held and the piece has an inventory use whose object
// accepts that name.
bool FsmStates::HobStates::Apply::matches(const Gamecore::HobGroup::Part& part) const
{
    return object && part.inventoryUse && part.inventoryUse->object.matches(object->name);
}

FsmStates::sc::result FsmStates::HobStates::Apply::react(const FsmEvents::MouseEvent& event)
{
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    // The coordinates are captured by value, not through the event reference.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        inputHandlerPriority, liveness, [this, type, x, y]() { return onClick(type, x, y); }));
    return forward_event();
}

// Every path returns true. A left press on a matching piece uses the object, a press on a piece
// that doesn't match does nothing, and a press on nothing counts as a miss.
bool FsmStates::HobStates::Apply::onClick(int type, int x, int y)
{
    Hob& screen = context<Hob>();
    Gamecore::Hob* hob = screen.getHob();
    Fsm& machine = outermost_context();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (type == leftDown)
    {
        if (Gamecore::HobGroup::Part* part = hob ? hob->findObjectAt(fx, fy) : nullptr)
        {
            // A piece that doesn't match takes the press without counting a miss.
            if (!matches(*part))
                return true;
            // The record goes with the piece below: its flags are read first.
            const bool remove = part->inventoryUse->remove;
            const bool drop = part->inventoryUse->drop;
            // With remove the object leaves the inventory and the selection is cleared. With drop
            // only the selection is cleared. With neither, the selection stays.
            if (remove)
            {
                machine.removeInventoryObject(object->name);
                machine.processEvent(HudEvents::ClearInventoryObjectSelection());
            }
            else if (drop)
                machine.processEvent(HudEvents::ClearInventoryObjectSelection());
            if (SceneObject2d* taken = hob->takeObjectAt(fx, fy))
                taken->markForDeletion();
            // onClick returns a bool, not a reaction result, so the way back to Seek is posted as
            // an event.
            machine.postDeferredEvent(EventGotoSeek());
            screen.redrawItemList();
            if (hob->isComplete())
                screen.finish();
            // A find empties the miss history, so misses only count since the last find.
            screen.clearMissClicks();
            return true;
        }
        // On the fifth quick miss the object is let go, the cursor sprite is hidden and not
        // allowed, and Penalty starts at the click point.
        if (screen.isMissClickPenalty())
        {
            Penalty::nextPoint = std::make_pair(fx, fy);
            machine.processEvent(HudEvents::ClearInventoryObjectSelection());
            if (machine.attachedCursorSprite)
                machine.attachedCursorSprite->setVisible(false);
            machine.attachedCursorAllowed = false;
            machine.postDeferredEvent(EventGotoPenalty());
        }
    }
    else if (type == leftUp)
    {
        // Negative coordinates are ruled out before the unsigned casts. A release over the panel
        // leaves with no fade.
        if (x >= 0 && y >= 0 && screen.isOverPanel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))
            screen.leave(false);
    }
    else if (type == rightDown)
    {
        // A right press lets the object go and returns to Seek.
        machine.processEvent(HudEvents::ClearInventoryObjectSelection());
        machine.postDeferredEvent(EventGotoSeek());
    }
    return true;
}

FsmStates::sc::result FsmStates::HobStates::Apply::react(const FsmEvents::InventoryObjectClicked& event)
{
    outermost_context().processEvent(HudEvents::SelectInventoryObject(event.object));
    // Re-entering Apply runs exit and the destructor first; the new constructor then reads this
    // slot. An unknown name, or no inventory, gives a null object.
    nextObject = gameData && gameData->inventory ? gameData->inventory->find(event.object) : nullptr;
    return transit<Apply>();
}

FsmStates::sc::result FsmStates::HobStates::Apply::react(const FsmEvents::SetCursor& event)
{
    const int x = event.x;
    const int y = event.y;
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(inputHandlerPriority, liveness, [this, x, y]() { return onCursor(x, y); }));
    return forward_event();
}

bool FsmStates::HobStates::Apply::onCursor(int x, int y)
{
    Hob& screen = context<Hob>();
    CursorRequest& request = currentCursorRequest();
    // The panel shows go_down. Otherwise the cursor is idle, or the interact cursor when the piece
    // under it matches and its use has messageShown.
    if (x >= 0 && y >= 0 && screen.isOverPanel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))
    {
        request.cursor = Name<Gamecore::Cursor>("go_down");
        return true;
    }
    request.cursor = Name<Gamecore::Cursor>("idle");
    Gamecore::Hob* hob = screen.getHob();
    if (const Gamecore::HobGroup::Part* part =
            hob ? hob->findObjectAt(static_cast<float>(x), static_cast<float>(y)) : nullptr)
        if (matches(*part) && part->inventoryUse->messageShown)
            request.cursor = interactCursor;
    return true;
}

FsmStates::sc::result FsmStates::HobStates::Apply::react(const EventGotoSeek&)
{
    return transit<Seek>();
}

FsmStates::sc::result FsmStates::HobStates::Apply::react(const EventGotoPenalty&)
{
    return transit<Penalty>();
}

FsmStates::HobStates::Penalty::Penalty(my_context entry) : my_base(entry)
{
    // With no slot set, the click point keeps its starting values.
    if (nextPoint)
    {
        clickX = nextPoint->first;
        clickY = nextPoint->second;
    }
    nextPoint = boost::none;
    Fsm& machine = outermost_context();
    // Stops the mouse from moving the cursor, so the spiral in Update can place it.
    machine.cursorFollowsMouse = false;
    playSoundFx(machine.effectsSounds, soundFxList(), penaltySound);
}

FsmStates::HobStates::Penalty::~Penalty()
{
    Fsm& machine = outermost_context();
    machine.cursorFollowsMouse = true;
    // Left while the pause menu hid it: the cursor comes back for the next penalty.
    if (paused)
        machine.setCursorEnabled(lockCursor, true);
}

FsmStates::sc::result FsmStates::HobStates::Penalty::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(inputHandlerPriority, liveness, []() {
        currentCursorRequest().cursor = lockCursor;
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::HobStates::Penalty::react(const HobEvents::FadeOut&)
{
    return transit<FadeOut>();
}

FsmStates::sc::result FsmStates::HobStates::Penalty::react(const FsmEvents::Update& event)
{
    // One record for every instance.
    static boost::optional<std::uint32_t> lastFrame;
    // Because the record is shared, a second Update with the same frame number is only forwarded,
    // even in a new Penalty.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    Fsm& machine = outermost_context();
    // While paused, the lock cursor is off, the real mouse moves the cursor and the timer does not
    // run. On resume both are reversed.
    if (machine.paused)
    {
        paused = true;
        machine.setCursorEnabled(lockCursor, false);
        machine.cursorFollowsMouse = true;
        return forward_event();
    }
    if (paused)
    {
        paused = false;
        machine.setCursorEnabled(lockCursor, true);
        machine.cursorFollowsMouse = false;
    }
    // remaining counts down from seconds. Below zero, the state goes back to Seek.
    remaining -= event.seconds;
    if (remaining < 0.0)
        return transit<Seek>();
    const double elapsed = seconds - remaining;
    // The angle shrinks to zero as the distance grows. With seconds 2 and remaining 1: angle 2π
    // and distance 0.5·radius. At the end: angle 0 and distance radius.
    const double angle = remaining * 0.5 * spiralAngle;
    const double distance = elapsed * 0.5 * radius;
    const int x = static_cast<int>(clickX + distance * std::cos(angle));
    const int y = static_cast<int>(clickY + distance * std::sin(angle));
    // Both the machine's cursor and the window's cursor are moved. The int casts truncate toward
    // zero.
    machine.setCursorPosition(x, y);
    if (machine.window)
        machine.window->setCursorPos(x, y);
    return forward_event();
}

FsmStates::HobStates::FadeOut::FadeOut(my_context entry) : my_base(entry)
{
    Hob& screen = context<Hob>();
    SceneObject2d* sheet = screen.getFadeSheet();
    if (!sheet)
    {
        // No sheet to darken: the screen leaves at once.
        screen.leave(true);
        return;
    }
    // A fade-in track is put on the sheet's slots, with this state passed to the instance, and
    // finished leaves when it is called.
    set.reset(new AnimationSet<SceneNode>(""));
    addFadeInTrack(*set, seconds, true, 0.0f, 0.0);
    AnimationSetSlotList& slots = sheet->getAnimationSetSlots();
    addAnimationSetInst(slots, set->createInstance(this, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true);
}

FsmStates::HobStates::FadeOut::~FadeOut()
{
    // Drops the links this state holds before the state goes.
    disconnectAll();
}

void FsmStates::HobStates::FadeOut::finished(AnimationSetInst<SceneNode>*)
{
    Hob& screen = context<Hob>();
    // The slot comes off the sheet before the screen leaves with a fade from black.
    if (SceneObject2d* sheet = screen.getFadeSheet())
        removeAnimationSetSlot(sheet->getAnimationSetSlots(), set.get());
    screen.leave(true);
}
