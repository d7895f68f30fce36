#pragma once

#include "game/fsm/DeferredEventQueue.h"
#include "game/fsm/FsmEventProcessor.h"
#include "game/fsm/KeptInput.h"
#include "game/fsm/PrioritizedHandlerPool.h"

#include <cstdint>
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
    // While a screen keeps input (`keptInput`), the frame is cut at the input's moments: the states are
    // updated up to each, the deferred events delivered and the input handed back, then the rest.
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
    // The screen whose kept input the frame update hands back; set while that screen lives.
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
    // Whether the handlers may have this mouse input: not when it is a left release and the screen
    // changed since its press. Notes the screen of a left press.
    bool mouseInputReachesHandlers(int type);

    DeferredEventQueue deferredEvents;
    PrioritizedHandlerPool prioritizedHandlers;
    // How many times a screen came or went.
    std::uint64_t screenChanges = 0;
    // The count when the left press whose release has not come yet arrived.
    std::optional<std::uint64_t> leftPressScreen;
};
