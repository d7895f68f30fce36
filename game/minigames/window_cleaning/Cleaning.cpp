/*
 * Runs one rub of the window-cleaning sponge over a section. The constructor takes wetness and
 * section from the static next values, reads the parameters and derives the bounds for the
 * sponge's corner. Mouse events reach onMouse through prioritized handlers and either move the
 * sponge or end the rub, and each frame's Update advances the stillness time and the success,
 * failure and effect countdowns. Every ending is an event posted deferred and handled here:
 * EventEnd goes to AnimClean or Idle, EventAbort to Idle, EventReset into a new Cleaning.
 */
#include "game/minigames/window_cleaning/Cleaning.h"

#include "game/minigames/window_cleaning/Idle.h"
#include "game/minigames/window_cleaning/SectionAnimations.h"
#include "game/minigames/window_cleaning/SpongeScale.h"
#include "game/minigames/window_cleaning/WindowCleaningHelpers.h"

#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"
#include "game/screens/HudEvents.h"
#include "platform/Random.h"

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;
using namespace MinigameSceneNames;

// Priority of the mouse and cursor handlers this state registers.
const int effectPriority = 5;
const int leftUp = 1;
const int mouseMove = 6;
const float spongeDepth = -10.0f;
const float correctFxDepth = -5.0f;
}

boost::optional<bool> FsmStates::WindowCleaningStates::ControlStates::Cleaning::nextWet;
boost::optional<int> FsmStates::WindowCleaningStates::ControlStates::Cleaning::nextColumn;
boost::optional<int> FsmStates::WindowCleaningStates::ControlStates::Cleaning::nextRow;
double FsmStates::WindowCleaningStates::ControlStates::Cleaning::removeFxCountdown = 0.0;

FsmStates::WindowCleaningStates::ControlStates::Cleaning::Cleaning(my_context context) : my_base(context)
{
    Fsm& machine = outermost_context();
    const MinigameWindowCleaning& top = this->context<MinigameWindowCleaning>();
    // successCountdown restarts at every entry, including one made by EventReset.
    configLoaded = WindowCleaning::readCleaningParameters(WindowCleaning::configPath, parameters);
    successCountdown = parameters.successTime;

    // Missing arguments become a dry sponge at column and row -1, which fail the grid check below
    // and lead to an abort.
    wet = nextWet.value_or(false);
    column = nextColumn.value_or(-1);
    row = nextRow.value_or(-1);
    nextWet = boost::none;
    nextColumn = boost::none;
    nextRow = boost::none;

    spongeObject = findObjectById(top, wet ? spongeWetId : spongeDryId);
    correctFxObject = findObjectById(top, correctFxId);
    const bool onGrid = column >= 0 && column < WindowCleaning::columns && row >= 0 && row < WindowCleaning::rows;
    const SceneObject2d* section = onGrid ? findObjectById(top, WindowCleaning::sectionId(column, row)) : nullptr;
    // Without its sponge or its section nothing can be rubbed: the rubbing ends as with unreadable
    // parameters.
    if (!spongeObject || !section)
        configLoaded = false;
    // Posted deferred: the constructor goes on and the transit happens once the event is handled;
    // until then onMouse and the update do nothing.
    if (!configLoaded)
        machine.postDeferredEvent(EventAbort());

    if (spongeObject && section)
    {
        // The sponge is drawn centred on its point: its top-left corner lies in these bounds exactly
        // when the point lies on the section, edges included.
        const float halfWidth = spongeObject->getWidth() * 0.5f;
        const float halfHeight = spongeObject->getHeight() * 0.5f;
        // Example: a section at x 100 and 50 wide with a sponge 20 wide gives halfWidth 10, minX
        // 90 and maxX 140. A point x from 100 to 150 then puts the corner x - 10 within those
        // bounds.
        minX = section->getPosition().x - halfWidth;
        minY = section->getPosition().y - halfHeight;
        maxX = section->getPosition().x + section->getWidth() - halfWidth;
        maxY = section->getPosition().y + section->getHeight() - halfHeight;
        const Control& control = this->context<Control>();
        // No last point exists yet, so this first move is not scaled; it only places the sponge
        // and sets inside.
        moveSponge(control.mouseX, control.mouseY);
        spongeObject->setVisible(true);
    }
    // The skip HUD stays off while rubbing; EventEnd and EventAbort turn it back on when skipping
    // is allowed.
    machine.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    // A short click in a slow frame: its release was handled with the press, before the press's event
    // brought the sponge here, and no later release will come. It ends the rubbing as it would have in a
    // quicker frame.
    if (configLoaded && !this->context<Control>().buttonDown)
        released();
}

void FsmStates::WindowCleaningStates::ControlStates::Cleaning::exit()
{
    if (spongeObject)
        spongeObject->setVisible(false);
    if (correctFxObject)
        correctFxObject->setVisible(false);
    lastX = boost::none;
    lastY = boost::none;
}

void FsmStates::WindowCleaningStates::ControlStates::Cleaning::moveSponge(int x, int y)
{
    if (!spongeObject)
        return;
    // Each move after the first is scaled against the last point, and the system cursor is put on
    // the scaled point, so the next raw move starts from the sponge.
    if (lastX && lastY)
    {
        // Two draws per move, x first: seeded games repeat their sponge.
        const float factorX = WindowCleaning::drawSpeedFactor(parameters.speedFactorX, Random::rand());
        x = WindowCleaning::scaleSpongeCoordinate(x, *lastX, factorX);
        const float factorY = WindowCleaning::drawSpeedFactor(parameters.speedFactorY, Random::rand());
        y = WindowCleaning::scaleSpongeCoordinate(y, *lastY, factorY);
        if (RenderWnd* window = outermost_context().window.get())
            window->setCursorPos(x, y);
    }
    const float left = static_cast<float>(x) - spongeObject->getWidth() * 0.5f;
    const float top = static_cast<float>(y) - spongeObject->getHeight() * 0.5f;
    // Only a real change of point counts as movement for the stillness test in the update.
    if (lastX && lastY && (*lastX != x || *lastY != y))
        movedSinceUpdate = true;
    lastX = x;
    lastY = y;
    const bool now = minX <= left && left <= maxX && minY <= top && top <= maxY;
    // Leaving the section starts the failure countdown at its full time; coming back only stops it
    // counting, and the next exit starts it afresh.
    if (inside && !now)
    {
        inside = false;
        failureCountdown = parameters.failureTime;
    }
    else if (!inside && now)
        inside = true;
    const WindowCleaning::CorrectFxOffset& offset = context<MinigameWindowCleaning>().correctFxOffset;
    if (correctFxObject)
    {
        correctFxObject->setPosition(Math::Vector3(left + offset.x, top + offset.y, correctFxDepth));
        correctFxObject->setTransformDirty();
    }
    spongeObject->setPosition(Math::Vector3(left, top, spongeDepth));
    spongeObject->setTransformDirty();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const FsmEvents::MouseEvent& event)
{
    // The event is copied into the lambda, and onMouse runs when the handler comes up by its
    // priority.
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(effectPriority, liveness, [this, event]() { return onMouse(event); }));
    return forward_event();
}

bool FsmStates::WindowCleaningStates::ControlStates::Cleaning::onMouse(const FsmEvents::MouseEvent& event)
{
    if (!configLoaded)
        return true;
    if (event.type == leftUp)
        released();
    else if (event.type == mouseMove)
        moveSponge(event.x, event.y);
    return true;
}

void FsmStates::WindowCleaningStates::ControlStates::Cleaning::released()
{
    Fsm& machine = outermost_context();
    // The hint depends on whether the bowl has been taken yet; the abort hands the sponge back.
    machine.postDeferredEvent(EventAbort());
    showHint(machine, wasTaken(windowCleaningMixture) ? "try_harder" : "check_spellbook");
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(effectPriority, liveness, []() {
        currentCursorRequest().cursor = Name<Gamecore::Cursor>("");
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const FsmEvents::Update& event)
{
    // The update reaches the inner state once per region; one step per frame.
    static boost::optional<std::uint32_t> lastFrame;
    // Function-local static, so it is shared by every Cleaning: a rub entered in the same frame
    // another one ended skips that frame's step.
    if (lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    if (!configLoaded)
        return forward_event();
    // Milliseconds, the unit the configured times are counted in; a frame of 1/60 s gives about
    // 16.7.
    const double dt = event.seconds * 1000.0;
    // Still: the sponge is where it was at the last update and went nowhere in between; a rub can
    // come back to the same point by the next frame on a slow machine. (The pointer's own last position
    // cannot tell: after every move the sponge's point and the cursor moved onto it are the same.)
    if (lastX && lastY && stillX == lastX && stillY == lastY && !movedSinceUpdate)
        stillTime += dt;
    else
        stillTime = 0.0;
    stillX = lastX;
    stillY = lastY;
    movedSinceUpdate = false;

    if (inside)
    {
        // Rubbing counts while the pointer has been still for less than minMouseMoveInterval; a
        // longer pause starts the effect's removal instead.
        if (stillTime < parameters.minMouseMoveInterval)
        {
            // A wet rub keeps the effect shown by cancelling its removal every frame; a dry rub
            // never shows it.
            if (wet)
            {
                removeFxCountdown = 0.0;
                if (correctFxObject)
                    correctFxObject->setVisible(true);
            }
            if (successCountdown > dt)
                successCountdown -= dt;
            else
            {
                successCountdown = 0.0;
                outermost_context().postDeferredEvent(EventEnd());
            }
        }
        else if (removeFxCountdown == 0.0)
            removeFxCountdown = parameters.removeFxTime;
    }
    else
    {
        if (removeFxCountdown == 0.0)
            removeFxCountdown = parameters.removeFxTime;
        // Example: a failureTime of 500 with frames of 16.7 ms ends the countdown in the 30th
        // frame off the section.
        if (failureCountdown > dt)
            failureCountdown -= dt;
        else
        {
            failureCountdown = 0.0;
            spongeObject->setVisible(false);
            if (correctFxObject)
                correctFxObject->setVisible(false);
            // If a section lies under the sponge's last point, it takes over the rubbing with the
            // same wetness; anything else ends it.
            const boost::optional<std::uint32_t> id =
                lastX && lastY ? context<MinigameWindowCleaning>().pickId(windowCleaningTable, *lastX, *lastY)
                               : boost::none;
            if (id && WindowCleaning::isSectionId(*id))
            {
                outermost_context().postDeferredEvent(
                    EventReset(WindowCleaning::sectionColumn(*id), WindowCleaning::sectionRow(*id)));
                // Returns early, so the effect's countdown is not advanced in this frame.
                return forward_event();
            }
            outermost_context().postDeferredEvent(EventAbort());
        }
    }

    // The effect's removal counts down in every case that did not return, on or off the section.
    if (removeFxCountdown > 0.0)
    {
        if (removeFxCountdown > dt)
            removeFxCountdown -= dt;
        else
        {
            removeFxCountdown = 0.0;
            if (correctFxObject)
                correctFxObject->setVisible(false);
        }
    }
    return forward_event();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const EventEnd&)
{
    Fsm& machine = outermost_context();
    // The click on the dry sponge is posted deferred and follows the transit; for a wet rub, the
    // swap below makes that sponge exist first.
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(windowCleaningSponge));
    // A dry rub cleans nothing: it gives only a hint and a way back to Idle.
    if (!wet)
    {
        showHint(machine, wasTaken(windowCleaningMixture) ? "need_wet_sponge" : "check_spellbook");
        if (context<MinigameWindowCleaning>().isSkipAllowed())
            machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
        return transit<Idle>();
    }
    machine.removeInventoryObject(windowCleaningSpongeWet);
    machine.addInventoryObject(windowCleaningSponge, false);
    machine.postEvent(HudEvents::SelectInventoryObject(windowCleaningSponge));
    // AnimClean reads the section from its statics, so these must be set before the transit.
    AnimClean::nextColumn = column;
    AnimClean::nextRow = row;
    return transit<AnimClean>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const EventAbort&)
{
    Fsm& machine = outermost_context();
    // The click names the sponge matching this rub's wetness, the one still in the inventory.
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(wet ? windowCleaningSpongeWet : windowCleaningSponge));
    if (context<MinigameWindowCleaning>().isSkipAllowed())
        machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    return transit<Idle>();
}

FsmStates::sc::result FsmStates::WindowCleaningStates::ControlStates::Cleaning::react(const EventReset& event)
{
    // Re-entering Cleaning runs exit and the constructor again with these arguments, so the
    // success countdown restarts while the static removeFxCountdown runs on.
    nextWet = wet;
    nextColumn = event.column;
    nextRow = event.row;
    return transit<Cleaning>();
}
