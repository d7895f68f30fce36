/*
 * Holds the sail's inner states, each driven by pointer input through onMouse and onCursor. Idle
 * lifts a piece or takes up an inventory object. BeforeMove decides whether a press becomes a drag
 * or a click that turns the piece. Move drags the piece, Apply drops a carried object to place its
 * pieces, and Sew takes the needle to finish. A state passes data to the next one through static
 * slots, filled before the deferred go-to event is posted and emptied by the next state's
 * constructor; resetSailSlots empties them all. Idle and BeforeMove set a flag after posting, so
 * input that comes before the next state is entered is handed on.
 */
#include "game/minigames/sail/SailStates.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetBuilders.h"
#include "engine/core/StringBase.h"
#include "engine/scene/AnimationFx.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/minigames/puzzles/frame/PutOnCursor.h"
#include "game/minigames/puzzles/frame/SlotResets.h"
#include "game/minigames/sail/DotOfDifferences2d.h"
#include "game/screens/HudEvents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace Sail = Gamecore::Minigames::Puzzles::Sail;

const char* const applyWrongItemHint = "puzzles/sail/hints/wrong_item";
// A press becomes a drag once the pointer gets more than this far from where it went down; a
// release within that turns the piece.
const float dragDistance = 5.0f;

const Gamecore::InventoryObject* findInInventory(const Name<Gamecore::InventoryObject>& name)
{
    return gameData && gameData->inventory ? gameData->inventory->find(name) : nullptr;
}

// Whatever carried object the sprite shows goes, and the cursor holds nothing.
void hideCarried(Fsm& machine)
{
    if (machine.attachedCursorSprite)
        machine.attachedCursorSprite->setVisible(false);
    machine.attachedCursorAllowed = false;
    currentCursorRequest().objectHeld = false;
}

void resetSailSlots()
{
    FsmStates::SailStates::BeforeMove::resetSlots();
    FsmStates::SailStates::Move::resetSlots();
    FsmStates::SailStates::Apply::resetSlots();
}

// Registered at static initialisation, so the frame's slot resets also empty the sail's slots.
const MinigameSlots::Registration sailSlotRegistration(&resetSailSlots);
}

namespace FsmStates
{
namespace SailStates
{
boost::optional<std::size_t> BeforeMove::pressedPiece;
boost::optional<Math::Vector2> BeforeMove::pressPoint;
boost::optional<std::size_t> Move::draggedPiece;
boost::optional<Math::Vector2> Move::grabOffset;
const Gamecore::InventoryObject* Apply::appliedObject = nullptr;

const char* const Sew::threadHint = "puzzles/sail/hints/thread_without_needle";
const char* const Sew::wrongItemHint = "puzzles/sail/hints/wrong_item_for_sew";
const double Sew::sewSeconds = 3.0;
const double Sew::seamFadeSeconds = 2.5;

const Name<Gamecore::InventoryObject>& Sew::thread()
{
    // Built once, on the first call.
    static const Name<Gamecore::InventoryObject> name = Name<Gamecore::InventoryObject>("thread").withInstance(-1);
    return name;
}

Idle::Idle(my_context context) : SailInput(context)
{
    Fsm& machine = outermost_context();
    if (top.data->solved)
    {
        // Entered on a solved sail it finishes again; come back after this visit's finish, it rests.
        if (!top.exitReason)
            machine.postEvent(SailEvents::Finish());
    }
    else if (top.data->checkReadyToSew())
        machine.postEvent(EventGotoSew());
    else if (!top.coversSail())
        top.wrongLayoutTold = false;
    // Laid the wrong way, the cloth can still look whole (the sail upside down shows the whole sun): the
    // player is told once each time the pieces come to cover the sail.
    else if (!top.wrongLayoutTold)
    {
        top.wrongLayoutTold = true;
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(MinigameSail::hintText(MinigameSail::wrongLayoutHint)));
    }
}

sc::result Idle::react(const FsmEvents::InventoryObjectClicked& event)
{
    // The HUD selects the object synchronously, before Apply is entered.
    outermost_context().processEvent(HudEvents::SelectInventoryObject(event.object));
    // A null result, from an object missing from the inventory or from no game data, still leads
    // into Apply.
    Apply::appliedObject = findInInventory(event.object);
    return transit<Apply>();
}

sc::result Idle::react(const EventGotoBeforeMove&)
{
    return transit<BeforeMove>();
}

sc::result Idle::react(const EventGotoSew&)
{
    return transit<Sew>();
}

void Idle::onMouse(int type, int x, int y)
{
    Fsm& machine = outermost_context();
    // A press and its release can come in one frame, before the press's state is entered: it hears them
    // in their order at the next delivery.
    if (pressed)
    {
        handOn(type, x, y);
        return;
    }
    if (type == leftDown)
    {
        // A solved sail ignores presses.
        if (top.data->solved)
            return;
        const boost::optional<std::size_t> hit = top.pieceAt(x, y);
        if (!hit)
            return;
        Sail::Minigame& data = *top.data;
        if (data.isAtFinalPosition(*hit))
        {
            // A piece already in place cannot be lifted; the player gets the hint instead.
            machine.showTextMessage(MinigameSail::hintText(Sail::correctPlaceHint));
            return;
        }
        Sail::IngameObject& piece = data.pieces[*hit];
        // With 4 pieces at depths 0, -0.01, -0.02 and -0.03, pressing piece 0 takes it to -0.4,
        // the nearest. refreshScene then renumbers the depths and gives it -0.03.
        piece.depth = piece.depth - static_cast<float>(data.pieces.size()) * Sail::liftStep;
        top.refreshScene();
        // The slots are filled before the event is posted, because BeforeMove's constructor reads
        // them.
        BeforeMove::pressedPiece = *hit;
        BeforeMove::pressPoint = Math::Vector2(static_cast<float>(x), static_cast<float>(y));
        machine.postDeferredEvent(EventGotoBeforeMove());
        pressed = true;
    }
    else if (type == leftUp && top.isInExitArea(y))
        top.postLeave();
}

void Idle::onCursor(int x, int y)
{
    CursorRequest& request = currentCursorRequest();
    // A piece under the pointer wins over the exit cursor.
    if (top.pieceAt(x, y))
        request.cursor = MinigameFrame::interactCursor();
    else if (top.isInExitArea(y))
        request.cursor = MinigameFrame::exitCursor();
    else
        request.cursor = MinigameFrame::idleCursor();
}

void BeforeMove::resetSlots()
{
    pressedPiece = boost::none;
    pressPoint = boost::none;
}

BeforeMove::BeforeMove(my_context context) : SailInput(context)
{
    // Entered without a press, it takes piece 0 at the origin. onMouse's index check covers a sail
    // with no pieces.
    piece = pressedPiece.value_or(0);
    press = pressPoint.value_or(Math::Vector2());
    // Emptied so that a later entry cannot see stale values.
    resetSlots();
}

sc::result BeforeMove::react(const EventGotoMove&)
{
    return transit<Move>();
}

sc::result BeforeMove::react(const EventGotoIdle&)
{
    return transit<Idle>();
}

void BeforeMove::onMouse(int type, int x, int y)
{
    if (piece >= top.data->pieces.size())
        return;
    // The rest of a quick drag, its release too, is the drag's, once it has begun.
    if (dragging)
    {
        handOn(type, x, y);
        return;
    }
    if (type == move)
    {
        const Math::Vector2 pointer(static_cast<float>(x), static_cast<float>(y));
        const float distance = std::sqrt(dotOfDifferences2d(press, pointer, press, pointer));
        if (distance > dragDistance)
        {
            const Sail::IngameObject& pressed = top.data->pieces[piece];
            // A press at (120, 80) on a piece lying at (100, 60) gives an offset of (20, 20). In
            // Move the pointer at (200, 150) then puts the piece at (180, 130), so the piece keeps
            // its grip point under the pointer.
            Move::grabOffset = press - Math::Vector2(pressed.x, pressed.y);
            Move::draggedPiece = piece;
            outermost_context().postDeferredEvent(EventGotoMove());
            dragging = true;
        }
    }
    else if (type == leftUp)
        turn();
}

void BeforeMove::turn()
{
    Fsm& machine = outermost_context();
    Sail::IngameObject& turned = top.data->pieces[piece];
    const SceneObject2d* object = top.pieceObjects[piece];
    const Math::Vector3 position = object->getPosition();
    // The pressed point is taken relative to the piece and into its unturned frame. After
    // refreshScene applies the new turn it is rotated again, and the position shifts by the
    // difference so that the pressed point stays under the pointer.
    const Math::Vector3 pressed(press.x - position.x, press.y - position.y, 0.0f - position.z);
    const Math::Vector3 local = object->getRotation().conjugate().rotate(pressed);
    const Math::Vector3 before = object->getRotation().rotate(local);
    // Three quarter turns wrap round to 0, upright.
    turned.orientation = (turned.orientation + 1u) % 4u;
    top.refreshScene();
    const Math::Vector3 after = object->getRotation().rotate(local);
    turned.x += before.x - after.x;
    turned.y += before.y - after.y;
    // Turned about the pressed point, a long piece pressed near its end would swing partly off the window.
    top.keepOnScreen(piece);
    // This moves every piece that passes the placement test, not only the one just turned.
    top.data->snapToFinalPositions();
    top.updatePiecePicture(piece, true);
    top.refreshScene();
    machine.postDeferredEvent(EventGotoIdle());
    top.playSound(MinigameSail::turnSound);
    machine.clickSoundSuppressed = true;
}

void BeforeMove::onCursor(int, int)
{
    currentCursorRequest().cursor = MinigameFrame::interactCursor();
}

void Move::resetSlots()
{
    draggedPiece = boost::none;
    grabOffset = boost::none;
}

Move::Move(my_context context) : SailInput(context)
{
    piece = draggedPiece.value_or(0);
    offset = grabOffset.value_or(Math::Vector2());
    resetSlots();
    // Starting a drag hides the hint bubble.
    outermost_context().postDeferredEvent(ScenarioEvents::HideHintBubble());
}

sc::result Move::react(const EventGotoIdle&)
{
    return transit<Idle>();
}

void Move::onMouse(int type, int x, int y)
{
    if (piece >= top.data->pieces.size())
        return;
    Sail::IngameObject& dragged = top.data->pieces[piece];
    // Once released, further moves are ignored until Idle is entered.
    if (type == move && !released)
    {
        // The record's position is the pointer less the grab offset taken in BeforeMove.
        dragged.x = static_cast<float>(x) - offset.x;
        dragged.y = static_cast<float>(y) - offset.y;
        top.refreshScene();
    }
    else if (type == leftUp)
    {
        released = true;
        // Let go by the window's edge, the piece would hang partly off it.
        top.keepOnScreen(piece);
        top.updatePiecePicture(piece, true);
        top.data->snapToFinalPositions();
        top.refreshScene();
        Fsm& machine = outermost_context();
        machine.clickSoundSuppressed = true;
        machine.postDeferredEvent(EventGotoIdle());
    }
}

void Move::onCursor(int, int)
{
    currentCursorRequest().cursor = MinigameFrame::interactCursor();
}

void Apply::resetSlots()
{
    appliedObject = nullptr;
}

// The object is read from the slot before resetSlots empties it.
Apply::Apply(my_context context) : SailInput(context), object(appliedObject)
{
    resetSlots();
    Fsm& machine = outermost_context();
    // Without an object, the cursor is still marked as holding one, and the release below then
    // gives the wrong-item hint.
    if (object)
        putOnCursor(machine, object->name);
    else
    {
        machine.attachedCursorAllowed = true;
        currentCursorRequest().objectHeld = true;
    }
    top.playSound(MinigameFrame::pickSound);
}

Apply::~Apply()
{
    // On every way out, the carried object leaves the cursor.
    hideCarried(outermost_context());
}

// Run on a transition out of Apply: the HUD drops the selection and redraws the inventory.
void Apply::exit()
{
    Fsm& machine = outermost_context();
    machine.postEvent(HudEvents::ClearInventoryObjectSelection());
    machine.postEvent(HudEvents::RedrawInventory());
    top.playSound(MinigameFrame::putSound);
}

sc::result Apply::react(const FsmEvents::InventoryObjectClicked& event)
{
    // Clicking another object while carrying one re-posts the click and returns to Idle, which
    // selects the new object and comes back into Apply.
    outermost_context().postDeferredEvent(event);
    return transit<Idle>();
}

void Apply::onMouse(int type, int x, int y)
{
    Fsm& machine = outermost_context();
    if (type == leftUp)
    {
        if (!object || !top.data->findConfigured(object->name))
        {
            machine.showTextMessage(MinigameSail::hintText(applyWrongItemHint));
            // Apply is gone after this: nothing of it is touched.
            machine.processEvent(EventGotoIdle());
            return;
        }
        const Name<Gamecore::InventoryObject> name = object->name;
        Sail::Minigame& data = *top.data;
        // This fails only when the object has no transformations entry; Apply then stays, still
        // carrying it.
        if (!data.applyInventoryObject(name, static_cast<float>(x), static_cast<float>(y)))
            return;
        // The object leaves the inventory only once its pieces are placed.
        machine.removeInventoryObject(name);
        // The new pieces hang from the pointer; dropped by the window's edge, they are moved onto it.
        const std::vector<std::string>& names = data.transformations.at(*data.findConfigured(name));
        for (std::size_t i = 0; i < data.pieces.size(); ++i)
            if (std::find(names.begin(), names.end(), data.pieces[i].name) != names.end())
                top.keepOnScreen(i);
        top.refreshScene();
        // Processed at once, so Apply is left before this handler returns.
        machine.processEvent(EventGotoIdle());
    }
    else if (type == rightDown)
        machine.processEvent(EventGotoIdle());
}

void Apply::onCursor(int, int)
{
    currentCursorRequest().cursor = MinigameFrame::idleCursor();
}

Sew::Sew(my_context context) : SailInput(context)
{
    // Shown on every entry, so each return to the sewing step repeats the hint.
    outermost_context().postDeferredEvent(
        FsmEvents::ShowTextMessage(MinigameSail::hintText(Sail::readyToSewHint)));
}

Sew::~Sew()
{
    // Left with an object on the cursor (a script or the skip took the sail away): it goes back.
    if (held)
        hideCarried(outermost_context());
}

sc::result Sew::react(const FsmEvents::InventoryObjectClicked& event)
{
    Fsm& machine = outermost_context();
    // The held name decides, on release, whether to sew or to give a hint.
    held = event.object;
    machine.processEvent(HudEvents::SelectInventoryObject(event.object));
    putOnCursor(machine, event.object);
    top.playSound(MinigameFrame::pickSound);
    // Discarded, so no outer state handles the click as well.
    return discard_event();
}

sc::result Sew::react(const FsmEvents::Update& event)
{
    // Finished meanwhile (the cheat while the seam fades in): it finishes once.
    if (countdown && top.data->solved)
        countdown = boost::none;
    // With 0.5 s updates, the 3 s count is exactly 0 after six updates and is not yet below it.
    // The seventh makes it -0.5 and posts Finish.
    if (countdown)
    {
        *countdown -= event.seconds;
        if (*countdown < 0.0)
        {
            outermost_context().postDeferredEvent(SailEvents::Finish());
            countdown = boost::none;
        }
    }
    // Forwarded, so the top state's Update reaction runs too.
    return forward_event();
}

sc::result Sew::react(const SailEvents::LetGo&)
{
    if (held)
        putBack();
    return discard_event();
}

void Sew::onMouse(int type, int, int y)
{
    // While the seam goes in, input is ignored.
    if (countdown)
        return;
    Fsm& machine = outermost_context();
    if (!held)
    {
        // With nothing held, a release in the exit area leaves the puzzle.
        if (type == leftUp && top.isInExitArea(y))
            top.postLeave();
        return;
    }
    if (type == leftUp)
    {
        // The needle sews; the thread alone and any other object each get their own hint.
        if (held->matches(top.sewObject))
            sew();
        else if (held->matches(thread()))
            machine.showTextMessage(MinigameSail::hintText(threadHint));
        else
            machine.showTextMessage(MinigameSail::hintText(wrongItemHint));
    }
    // Any release, left or right, puts the object back, after sewing too.
    if (type == leftUp || type == rightUp)
        putBack();
}

void Sew::sew()
{
    Fsm& machine = outermost_context();
    // The message goes and the skip HUD is turned off, so the skip cannot start during the
    // countdown.
    machine.removeTextMessage(false);
    machine.processEvent(HudEvents::DeactivateSkipPuzzleHud());
    // The countdown runs 3 s against the seam's 2.5 s fade, so Finish comes after the seam is in.
    countdown = sewSeconds;
    // Without a seam, the countdown still runs and the sail still finishes.
    if (SceneObject2d* seam = top.seamObject)
    {
        seam->setVisible(true);
        boost::intrusive_ptr<AnimationSet<SceneNode>> fade(new AnimationSet<SceneNode>("seam_fade_in"));
        addFadeInTrack(*fade, seamFadeSeconds, true, 0.0f, 0.0);
        // Deletes itself once the seam is in.
        new AnimationFx(fade, seam);
    }
    top.playSound(MinigameSail::turnSound);
}

void Sew::putBack()
{
    Fsm& machine = outermost_context();
    machine.processEvent(HudEvents::ClearInventoryObjectSelection());
    hideCarried(machine);
    // Cleared last, so the destructor and LetGo find nothing left to put back.
    held = boost::none;
}

void Sew::onCursor(int, int y)
{
    CursorRequest& request = currentCursorRequest();
    // The wait cursor shows throughout the countdown.
    if (countdown)
        request.cursor = MinigameFrame::waitCursor();
    else if (top.isInExitArea(y))
        request.cursor = MinigameFrame::exitCursor();
    else
        request.cursor = MinigameFrame::idleCursor();
}
}
}
