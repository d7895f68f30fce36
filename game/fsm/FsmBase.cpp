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
// A frame is cut at most that often: every input that waits, and what a screen kept, at most once each.
const std::size_t maxInputPasses = 2 * TimedInput::capacity;
// A pointer move closer than that to the game's time is taken there: a drag need not update the game
// more often than a quick frame rate does.
const double shortestMoveStep = 1.0 / 120.0;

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

void FsmBase::receiveInput(TimedInput::Kind kind, int type, int x, int y, bool read)
{
    if (read && takesInputByMoments())
    {
        timedInput.add(kind, type, x, y, InputMoment::now(), gameMoment);
        return;
    }
    takeAllTimedInput();
    takeTimedInput(TimedInput::Input{kind, type, x, y, InputMoment::now(), InputMoment::now()});
}

void FsmBase::takeTimedInput(const TimedInput::Input& input)
{
    InputMoment::Scope moment(input.due);
    switch (input.kind)
    {
    case TimedInput::Kind::Mouse:
        processMouseInput(input.type, input.x, input.y);
        break;
    case TimedInput::Kind::Move:
        processMouseMove(input.x, input.y);
        break;
    case TimedInput::Kind::Keyboard:
        processKeyboardInput(input.type, input.x);
        break;
    case TimedInput::Kind::Focus:
        processFocusChange(input.type != 0);
        break;
    }
}

void FsmBase::takeAllTimedInput()
{
    while (!timedInput.empty())
        takeTimedInput(timedInput.take());
}

void FsmBase::update(double seconds)
{
    const double end = InputMoment::now();
    double reached = end - seconds;
    if (!takesInputByMoments())
        takeAllTimedInput();
    // A screen still busy at the moment of its oldest kept input takes no kept input until the game's time
    // moves on.
    bool keptWaits = false;
    for (std::size_t pass = 0; pass < maxInputPasses; ++pass)
    {
        const std::optional<double> kept = keptInput && !keptWaits ? keptInput->nextKeptMoment() : std::nullopt;
        const std::optional<double> read = timedInput.nextDue();
        const bool fromKept = kept && *kept < end && (!read || *kept <= *read);
        if (!fromKept && !(read && *read <= end))
            break;
        const double next = fromKept ? *kept : *read;
        const bool move = !fromKept && timedInput.front().kind == TimedInput::Kind::Move;
        if (next > reached + (move ? shortestMoveStep : 0.0))
        {
            InputMoment::Scope moment(next);
            updateStep(next - reached);
            reached = next;
            keptWaits = false;
        }
        // What the update ended (a spell's end, a rebuild) is delivered before the input, as between
        // frames; the input's own deferred events after it, so that the next input finds its spell under way.
        InputMoment::Scope moment(reached);
        if (fromKept)
        {
            // What the update ended may take a delivery or two more to free the screen.
            bool handed = false;
            for (int delivery = 0; delivery < 3 && keptInput && !handed; ++delivery)
            {
                flushDeferredEvents();
                handed = keptInput && keptInput->handBackKept();
            }
            keptWaits = !handed;
        }
        else
        {
            flushDeferredEvents();
            takeTimedInput(timedInput.take());
        }
        flushDeferredEvents();
    }
    updateStep(end - reached);
    gameMoment = end;
    if (!takesInputByMoments())
        takeAllTimedInput();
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
