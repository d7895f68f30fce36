#include "game/fsm/FsmBase.h"

#include "engine/core/InputMoment.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/PauseMenuEvents.h"
#include "game/fsm/ScenarioEvents.h"

namespace
{
const int mouseLeftDown = 0;
const int mouseLeftUp = 1;
const int mouseMove = 6;
const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
// A frame is cut at most that often for kept input: a screen keeps no more than a hand makes in one.
const std::size_t maxKeptInputPasses = 64;

// The next frame number of the process.
std::uint32_t& nextFrameNumber()
{
    static std::uint32_t next = 0;
    return next;
}
}

FsmBase::FsmBase() : frameNumber(nextFrameNumber())
{
}

void FsmBase::postDeferredMouseEvent(int type, int x, int y)
{
    postDeferredEvent(FsmEvents::DeferredMouseEvent(type, x, y, InputMoment::now()));
}

void FsmBase::flushDeferredEvents()
{
    deferredEvents.flush(*this);
}

void FsmBase::runPrioritizedHandlers()
{
    prioritizedHandlers.run();
}

bool FsmBase::mouseInputReachesHandlers(int type)
{
    if (type == mouseLeftDown)
    {
        // Noted before the press is handled: a screen the press itself brings up is another one.
        leftPressScreen = screenChanges;
        return true;
    }
    if (type != mouseLeftUp)
        return true;
    const bool screenChanged = leftPressScreen && *leftPressScreen != screenChanges;
    leftPressScreen.reset();
    return !screenChanged;
}

void FsmBase::processMouseInput(int type, int x, int y)
{
    clickSoundSuppressed = false;
    const bool reachesHandlers = mouseInputReachesHandlers(type);
    processEvent(FsmEvents::MouseEvent(type, x, y));
    bool idleClick = false;
    if (type == mouseLeftUp)
    {
        idleClick = idleCursorRequested();
        hideHintBubble();
        removeHint(true);
    }
    if (reachesHandlers)
        runPrioritizedHandlers();
    else
        prioritizedHandlers.passOver();
    // A click that did something is heard once, with its own sound.
    if (idleClick && !clickSoundSuppressed)
        playEffectsSound(idleClickSound);
    clickSoundSuppressed = false;
}

void FsmBase::processKeyboardInput(int type, int key)
{
    if (filterCheatKeys(type, key))
        return;
    processEvent(FsmEvents::KeyboardEvent(type, key));
    runPrioritizedHandlers();
}

void FsmBase::processMouseMove(int x, int y)
{
    processEvent(ScenarioEvents::RemoveTooltip());
    processMouseInput(mouseMove, x, y);
}

void FsmBase::processFocusChange(bool focused)
{
    if (!focused)
        postDeferredEvent(PauseMenuEvents::Open());
    setSoundGroupsPaused(!focused);
}

void FsmBase::update(double seconds)
{
    const double end = InputMoment::now();
    double reached = end - seconds;
    // Each pass hands back at least one kept input or ends the cutting.
    for (std::size_t pass = 0; pass < maxKeptInputPasses && keptInput; ++pass)
    {
        const std::optional<double> next = keptInput->nextKeptMoment();
        if (!next || *next >= end)
            break;
        if (*next > reached)
        {
            InputMoment::Scope moment(*next);
            updateStep(*next - reached);
            reached = *next;
        }
        InputMoment::Scope moment(reached);
        // What the update ended may take a delivery or two to free the screen (a rebuild, a state's end).
        bool handed = false;
        for (int delivery = 0; delivery < 3 && keptInput && !handed; ++delivery)
        {
            flushDeferredEvents();
            handed = keptInput && keptInput->handBackKept();
        }
        if (!handed)
            break;
        // The click it posted, so that the next input finds its spell under way.
        flushDeferredEvents();
    }
    updateStep(end - reached);
}

void FsmBase::updateStep(double seconds)
{
    beforeUpdate(seconds);
    if (frameNumber < nextFrameNumber())
        frameNumber = nextFrameNumber();
    nextFrameNumber() = frameNumber + 1;
    processEvent(FsmEvents::Update(frameNumber, seconds));
    ++frameNumber;
}

void FsmBase::updateCursor(int mouseX, int mouseY)
{
    processEvent(FsmEvents::SetCursor(mouseX, mouseY));
    runPrioritizedHandlers();
}
