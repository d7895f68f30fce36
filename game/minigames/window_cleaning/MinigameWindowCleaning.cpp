/*
 * Defines the top state's hooks and the Control region's input handling. Mouse and cursor events
 * are never acted on where they arrive: each react queues a handler of priority 6 with the
 * machine, guarded by liveness, and forwards the event. The handler picks the object under the
 * pointer and posts SceneObjectMouseDown or SceneObjectMouseUp, or UnresolvedClick for a release
 * away from every object. Posted releases reach the inner state first, and those it forwards
 * complete the click in Control. Init shows the scene as the record has it, then moves on to Idle.
 */
#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/WindowCleaningEntry.h"
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/screens/location/Location.h"

namespace
{
// Storage that the static reference returnTarget binds to.
FsmStates::MinigameReturnTarget target;

namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
using namespace FsmStates::WindowCleaningStates;

const int controlPriority = 6;
const int mouseLeftDown = 0;
const int mouseLeftUp = 1;

// The result of a reaction whose state may be gone after an event processed at once: it touches
// nothing of the state.
FsmStates::sc::result consumedAfterLeaving()
{
    return FsmStates::sc::detail::result_utility::make_result(FsmStates::sc::detail::do_discard_event);
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameWindowCleaning::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameWindowCleaning::settings = {
    "scene_pz01", "window_cleaning", WindowCleaning::configRoot, "0900"};

FsmStates::MinigameWindowCleaning::Record* FsmStates::MinigameWindowCleaning::findRecord()
{
    // Null when no game data exists.
    return gameData ? gameData->windowCleaning.get() : nullptr;
}

FsmStates::MinigameWindowCleaning::MinigameWindowCleaning(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

bool FsmStates::MinigameWindowCleaning::isSkipAllowed() const
{
    return wasTaken(MinigameSceneNames::windowCleaningMixture) && wasTaken(MinigameSceneNames::windowCleaningSponge);
}

void FsmStates::MinigameWindowCleaning::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config)
{
    correctFxOffset = WindowCleaning::readCorrectFxOffset(config);
}

void FsmStates::MinigameWindowCleaning::prepareScene()
{
    if (!configLoaded || !layoutLoaded)
        return;
    // The bowl is taken but not yet placed, so the glow keeps its layout state. In every other
    // case, including a bowl never taken, it is switched off.
    if (wasTaken(MinigameSceneNames::windowCleaningMixture) && !data->bowlPlaced)
        return;
    if (SceneNode* glow = findNode(MinigameSceneNames::windowCleaning[tableFxId]))
        glow->setEnabled(false);
}

bool FsmStates::MinigameWindowCleaning::cheatSolve()
{
    if (data->solved)
        return false;
    Fsm& fsm = machine();
    // The window is left as the last clean leaves it: the bowl on the table, every section clean, and
    // the sponge, dry or wet, used up.
    data->bowlPlaced = true;
    // Every section of every column is marked clean.
    for (auto& column : data->dirty)
        for (bool& section : column)
            section = false;
    // Only objects actually carried are removed, so a sponge already used up is skipped.
    for (const auto* object : {&MinigameSceneNames::windowCleaningMixture, &MinigameSceneNames::windowCleaningSponge,
                               &MinigameSceneNames::windowCleaningSpongeWet})
        if (isCarried(*object))
            fsm.removeInventoryObject(*object);
    // Posted in this order, so Finish is queued ahead of the way out.
    fsm.postDeferredEvent(WindowCleaningEvents::Finish());
    fsm.postDeferredEvent(FsmEvents::ExitMinigame());
    return true;
}

void FsmStates::MinigameWindowCleaning::cleanUp()
{
    // A dry sponge, or no sponge, needs nothing on the way out.
    if (!isCarried(MinigameSceneNames::windowCleaningSpongeWet))
        return;
    Fsm& fsm = machine();
    // The wet sponge is swapped for the dry one in the inventory.
    fsm.removeInventoryObject(MinigameSceneNames::windowCleaningSpongeWet);
    fsm.addInventoryObject(MinigameSceneNames::windowCleaningSponge, false);
    postHint(fsm, "sponge_dried_out");
}

FsmStates::sc::result FsmStates::WindowCleaningStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // The pointer is recorded on every mouse event, before any handler runs.
    mouseX = event.x;
    mouseY = event.y;
    // onMouse and onMousePassedOver run later from the machine's handler queue, not now. The
    // lambdas copy the event and capture this, and liveness is handed along with them.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        controlPriority, liveness, [this, event]() { return onMouse(event); },
        [this, event]() { onMousePassedOver(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::Control::react(const FsmEvents::SetCursor& event)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(controlPriority, liveness, [this, event]() { return onSetCursor(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::Control::react(const WindowCleaningEvents::SceneObjectMouseDown&)
{
    // A press on an object arms the click. The matching release posted by onMouse checks this
    // flag.
    pressed = true;
    return discard_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::Control::react(const WindowCleaningEvents::SceneObjectMouseUp& event)
{
    // A release with no armed press, such as one whose press was disarmed in onMousePassedOver,
    // does nothing.
    if (!pressed)
        return discard_event();
    pressed = false;
    Fsm& machine = outermost_context();
    // Either may leave this state (the minigame, or the inner state that reacts); nothing of it is
    // touched afterwards.
    if (event.id == exitId)
        machine.processEvent(FsmEvents::ExitMinigame());
    else
        machine.processEvent(WindowCleaningEvents::UnresolvedClick());
    return consumedAfterLeaving();
}

bool FsmStates::WindowCleaningStates::Control::onMouse(const FsmEvents::MouseEvent& event)
{
    // Other event types change no flag.
    if (event.type != mouseLeftDown && event.type != mouseLeftUp)
        return true;
    buttonDown = event.type == mouseLeftDown;
    // A new press clears a flag left by an earlier press whose release never came. Off any object,
    // the flag is set again just below.
    if (event.type == mouseLeftDown && pressed)
        pressed = false;
    Fsm& machine = outermost_context();
    const boost::optional<std::uint32_t> id =
        context<MinigameWindowCleaning>().pickId(MinigameSceneNames::windowCleaningTable, event.x, event.y);
    if (id)
    {
        if (event.type == mouseLeftDown)
            machine.postDeferredEvent(WindowCleaningEvents::SceneObjectMouseDown(*id));
        else
            machine.postDeferredEvent(WindowCleaningEvents::SceneObjectMouseUp(*id));
        return true;
    }
    // For example, a press on empty space sets pressed; its release, also off any object, clears
    // it and posts UnresolvedClick. A release on an object instead posts SceneObjectMouseUp and
    // leaves the flag to Control::react.
    if (event.type == mouseLeftDown && !pressed)
        pressed = true;
    else if (event.type == mouseLeftUp && pressed)
    {
        pressed = false;
        machine.postDeferredEvent(WindowCleaningEvents::UnresolvedClick());
    }
    return true;
}

void FsmStates::WindowCleaningStates::Control::onMousePassedOver(const FsmEvents::MouseEvent& event)
{
    if (event.type == mouseLeftDown)
        buttonDown = true;
    else if (event.type == mouseLeftUp)
    {
        buttonDown = false;
        // A release that went to another handler disarms the click, so a later release cannot
        // complete it.
        pressed = false;
    }
}

bool FsmStates::WindowCleaningStates::Control::onSetCursor(const FsmEvents::SetCursor& event)
{
    CursorRequest& request = currentCursorRequest();
    // The idle cursor is the default. The interact cursor shows on the table only until the bowl
    // is placed, on the bowl only while the dry sponge is carried, and always on a section.
    request.cursor = MinigameFrame::idleCursor();
    const MinigameWindowCleaning& top = context<MinigameWindowCleaning>();
    const boost::optional<std::uint32_t> id = top.pickId(MinigameSceneNames::windowCleaningTable, event.x, event.y);
    if (!id)
        return true;
    if (*id == tableId)
    {
        if (!top.data->bowlPlaced)
            request.cursor = MinigameFrame::interactCursor();
    }
    else if (*id == cleaningMixtureId)
    {
        if (isCarried(MinigameSceneNames::windowCleaningSponge))
            request.cursor = MinigameFrame::interactCursor();
    }
    else if (WindowCleaning::isSectionId(*id))
        request.cursor = MinigameFrame::interactCursor();
    else if (*id == exitId)
        request.cursor = MinigameFrame::exitCursor();
    return true;
}

FsmStates::WindowCleaningStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    const MinigameWindowCleaning& top = this->context<MinigameWindowCleaning>();
    // Without both files, nothing is shown and EventContinue is never posted, so Init stays.
    if (!top.configLoaded || !top.layoutLoaded)
        return;
    const WindowCleaning::Minigame& record = *top.data;
    if (record.bowlPlaced)
        if (SceneObject2d* bowl = findObjectById(top, cleaningMixtureId))
            bowl->setVisible(true);
    // Each section's grease object is visible exactly while the record marks it dirty.
    for (int column = 0; column < WindowCleaning::columns; ++column)
        for (int row = 0; row < WindowCleaning::rows; ++row)
            if (SceneObject2d* section = findObjectById(top, WindowCleaning::sectionId(column, row)))
                section->setVisible(record.dirty[column][row]);
    // A statechart constructor cannot transit, so the move on is posted and taken in react.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Init::react(const EventContinue&)
{
    // Every section clean but unsolved (the game ended while the last one's grease faded): the window
    // finishes as the end of that clean would have finished it, the sponge used up.
    const WindowCleaning::Minigame& record = *context<MinigameWindowCleaning>().data;
    if (!record.solved && !record.anyDirty())
    {
        Fsm& machine = outermost_context();
        // Both sponges leave the inventory, whichever is carried; the bowl stays.
        for (const auto* sponge : {&MinigameSceneNames::windowCleaningSponge, &MinigameSceneNames::windowCleaningSpongeWet})
            if (isCarried(*sponge))
                machine.removeInventoryObject(*sponge);
        machine.postDeferredEvent(WindowCleaningEvents::Finish());
    }
    // Leaving Init releases the inventory clicks it deferred, which Idle then receives.
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::enterWindowCleaning(Location& location)
{
    return Location::enterMinigame<MinigameWindowCleaning>(location);
}
