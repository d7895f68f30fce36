#pragma once

#include "game/minigames/spirit_lock/LockTurn.h"
#include "game/minigames/spirit_lock/MinigameSpiritLock.h"

#include "engine/sound/SoundFxCallback.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <cstdint>

namespace FsmStates
{
namespace SpiritLockStates
{
namespace ControlStates
{
// The assembled lock held by the pointer: each pointer sample on the ring round the lock's centre adds
// its turn, the lock follows at most at the turn velocity, and each angle of the sequence reached plays
// its sound. The last one's sound opens the lock; a release before swings it back, or, without any
// turn, says it must be turned. The lock follows in the hand's own time (see InputMoment): up to the
// moment of each sample, of the release and of each frame, so a hand's turn and its stops count alike
// at any frame rate. A frame turns the lock on past the last input as though the hand held still; input
// the display handed on late, made before that frame, turns it anew from where it stood at the last
// input, as it would have had the input come in time.
struct TurningLock : sc::state<TurningLock, Control>, SoundFxCallback
{
    struct EventAbort : sc::event<EventAbort> {};
    struct EventSuccess : sc::event<EventSuccess> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<EventAbort>,
                      sc::custom_reaction<EventSuccess>>
        reactions;

    static const int handlerPriority = 5;
    // Where the press on the lock was (window pixels); emptied by the entry.
    static boost::optional<LockTurn::Point> grabPoint;
    static void clearSlots() { grabPoint = boost::none; }

    explicit TurningLock(my_context context);
    ~TurningLock() override;

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventAbort& event);
    sc::result react(const EventSuccess& event);

    // The last step's sound has ended.
    void onSoundFxFinished(SoundFx& sound) override;

    float getPending() const { return pending; }
    std::size_t getNextStep() const { return nextStep; }

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    // Turns the lock towards the pointer's sweep for the time from the last moment followed to `moment`.
    void follow(double moment);
    // Before an input made at `moment`: a frame that followed past it is undone back to the last input
    // (the steps it reached stay reached, their sounds heard).
    void rewindFor(double moment);
    // The lock as it stands now is where the next late input turns on from.
    void noteInput();
    // A pointer sample on the ring adds its turn to the sweep.
    void take(LockTurn::Point p);

    MinigameSpiritLock& top;
    LockTurn::Point centre;
    float radius = 0.0f;
    LockTurn::Point last;
    float pending = 0.0f;
    float applied = 0.0f;
    bool moved = false;
    float lastReached = 0.0f;
    std::size_t nextStep = 0;
    // The moment the lock has followed the pointer to; none before the first sample or frame.
    boost::optional<double> followed;
    // The lock at the moment of the last input it took, before any frame followed on.
    struct AtInput
    {
        double moment;
        float angle;
        float applied;
        bool moved;
    };
    boost::optional<AtInput> atInput;
    // The release came (or came before this state): further input waits for the state's end.
    bool released = false;
    boost::optional<std::uint32_t> lastFrame;
    StateLiveness liveness;
};

// The lock released too early swings back to its start, the puzzle busy meanwhile, and the player is
// told the turn went wrong.
struct LockSwingingBack : sc::state<LockSwingingBack, Control>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<EventEnd>> reactions;

    explicit LockSwingingBack(my_context context);
    void exit();

    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventEnd& event);

private:
    MinigameSpiritLock& top;
    float angle = 0.0f;
    boost::optional<std::uint32_t> lastFrame;
    bool ended = false;
};
}
}
}
