#pragma once

#include "game/fsm/DeferredEventQueue.h"
#include "game/fsm/FsmEventProcessor.h"
#include "game/fsm/KeptInput.h"
#include "game/fsm/PrioritizedHandlerPool.h"
#include "game/fsm/TimedInput.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Gamecore
{
class HintBottle;
}

// What the game state machine object does apart from being a Boost.Statechart machine: the deferred
// events, the prioritised input handlers, input translation and the frame update. It is the first base
// of the machine object, so everything here outlives the states: a state still active at shutdown may
// use these members from its destructor.
class FsmBase : public FsmEventProcessor
{
public:
    FsmBase();
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    // Keeps a copy of the event for the next delivery.
    template <class E>
    void postDeferredEvent(const E& event)
    {
        deferredEvents.post(event);
    }
    // Copies of the deferred events of type E that wait for the next delivery.
    template <class E>
    std::vector<E> pendingDeferredEvents() const
    {
        return deferredEvents.pendingOf<E>();
    }
    // Defers a mouse input; at delivery the main state turns it back into mouse input.
    void postDeferredMouseEvent(int type, int x, int y);
    // Delivers every event deferred before this call, in the order of deferral.
    void flushDeferredEvents();

    // Called by states while they react to mouse, keyboard and cursor events.
    template <class Handler>
    void addPrioritizedHandler(const Handler& handler)
    {
        prioritizedHandlers.add(handler);
    }
    void runPrioritizedHandlers();

    // The window's input. What the window read from the display (`read`) while a screen takes input by
    // moments waits for the next frame update, which delivers each input at its moment; anything else is
    // taken at once, after what waits.
    void receiveInput(TimedInput::Kind kind, int type, int x, int y, bool read);
    // A screen that counts a hand's input by its moments is shown, and the game is not paused.
    bool takesInputByMoments() const { return keptInput != nullptr && !paused; }

    // The two input paths; the window's notices and deferred mouse events end here. A left release
    // whose press came while another screen was shown is heard by the states, but every handler is
    // passed over (see ScreenPresence).
    void processMouseInput(int type, int x, int y);
    void processKeyboardInput(int type, int key);
    // Consumes the cheat keys (F4, F1, F2 and the key left of 1) in front of the keyboard path, with
    // or without cheats, and acts on the release of a held one. True when the states must not see the
    // input.
    bool filterCheatKeys(int type, int key);
    // The F2 cheat in a running game: a full bottle, with the ready sound when it could not pay a hint.
    void refillHintBottle(Gamecore::HintBottle& bottle);
    // A mouse move first takes the tooltip away.
    void processMouseMove(int x, int y);
    // Losing the focus opens the pause menu at the next delivery and silences the sound groups.
    void processFocusChange(bool focused);

    // One frame: the frame update event with the frame number, then the frame number moves on. The
    // numbers go on from one machine to the next of the same process, so no frame number repeats.
    // The frame is cut at the moments of the input it delivers, the input read from the display and what a
    // screen kept (`keptInput`): the states are updated up to each moment, the deferred events delivered,
    // the input taken (or handed back), and so on; then the rest of the frame. A frame without input is
    // one update.
    void update(double seconds);
    // The cursor step: the states answer the cursor event, then the cursor handlers run.
    void updateCursor(int mouseX, int mouseY);

    // A screen was shown or taken away.
    void noteScreenChange() { ++screenChanges; }

    // Tutorial bubble and hint description; they act only while the gameplay scenario is shown.
    virtual void hideHintBubble() {}
    virtual void removeHint(bool /*flag*/) {}

    bool paused = false;               // set while the pause menu is open; the frame time is then 0
    bool clickSoundSuppressed = false; // an effects sound played during the current mouse input
    bool cheatsEnabled = false;
    float skipMeterProgress = 0.0f;
    std::uint32_t frameNumber = 0;
    // The screen that takes input by moments, and whose kept input the frame update hands back; set while
    // that screen lives.
    KeptInput* keptInput = nullptr;
    // Cheat keys pressed and not yet released.
    std::set<int> heldCheatKeys;

protected:
    // True when the cursor the states asked for is the idle cursor (a click on nothing).
    virtual bool idleCursorRequested() const { return false; }
    // Plays a one-shot sound in the effects group (which sets clickSoundSuppressed).
    virtual void playEffectsSound(const std::string& /*name*/) {}
    virtual void setSoundGroupsPaused(bool /*paused*/) {}
    // The per-frame work before the frame update event (cursor clipping, window size, cursor scene).
    virtual void beforeUpdate(double /*seconds*/) {}

private:
    // One frame update event of that many seconds.
    void updateStep(double seconds);
    // Takes one input read from the display, at the moment it is due.
    void takeTimedInput(const TimedInput::Input& input);
    // Takes everything read from the display that waits, in order, each at its due moment or now.
    void takeAllTimedInput();
    // Whether the handlers may have this mouse input: not when it is a left release and the screen
    // changed since its press. Notes the screen of a left press.
    bool mouseInputReachesHandlers(int type);

    DeferredEventQueue deferredEvents;
    TimedInput timedInput;
    // The moment the game's time has reached: the end of the last frame update.
    double gameMoment = -std::numeric_limits<double>::infinity();
    PrioritizedHandlerPool prioritizedHandlers;
    // How many times a screen came or went.
    std::uint64_t screenChanges = 0;
    // The count when the left press whose release has not come yet arrived.
    std::optional<std::uint64_t> leftPressScreen;
};
