#pragma once

#include "game/minigames/piano/MinigamePiano.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"
#include "engine/sound/SoundFxCallback.h"
#include "game/fsm/states/TransiterTyped.h"
#include "game/minigames/piano/PianoRecord.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

class SceneObject2d;

// The melody game: the piano plays a round key by key, each key lit while its sound plays, and the
// player repeats it. A note lasts as long as its sound; the next one starts at the delivery after its
// end.
namespace FsmStates
{
namespace PianoPuzzleStates
{
namespace ControlStates
{
// The piano waits: the sheets of the repeated rounds shown, the skip meter offered (or, solved, the
// lid and the reward shown). A key click, or the countdown running out, plays the current round.
struct Idle : sc::state<Idle, Control>
{
    struct EventTimeOut : sc::event<EventTimeOut> {};

    typedef mpl::list<sc::custom_reaction<PianoPuzzleEvents::PianoKeyPressed>, sc::custom_reaction<EventTimeOut>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    explicit Idle(my_context context);

    sc::result react(const PianoPuzzleEvents::PianoKeyPressed& event);
    sc::result react(const EventTimeOut& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::Update& event);

    // Seconds left before the piano plays by itself; at 0 or below it never does.
    double getCountdown() const { return countdown; }

private:
    MinigamePiano& top;
    double countdown;
};

// A key sounding inside P (Demo or Reproduce): lit until its sound ends, when the key is released at
// once. Key presses wait for the release. P's `pressKey(hook)` lights the key, plays its sound with
// the hook and names it.
template <class P>
struct KeyPressed : sc::state<KeyPressed<P>, P>, SoundFxCallback
{
    typedef sc::state<KeyPressed<P>, P> base_type;
    typedef typename base_type::my_context my_context;

    // Goes on to the next key: through the transition when there is one, else into a new KeyPressed.
    struct EventNextKey : sc::event<EventNextKey>
    {
        explicit EventNextKey(const Transiter<KeyPressed>* transition) : transition(transition) {}
        const Transiter<KeyPressed>* transition;
    };

    typedef mpl::list<sc::deferral<PianoPuzzleEvents::PianoKeyPressed>, sc::custom_reaction<EventNextKey>> reactions;

    explicit KeyPressed(my_context context) : base_type(context)
    {
        key = this->template context<P>().pressKey(*this);
    }

    // Left before its sound ended (a skip rebuilds the piano): the key goes dark all the same.
    ~KeyPressed() override { this->template context<MinigamePiano>().lightKey(key, false); }

    sc::result react(const EventNextKey& event)
    {
        if (event.transition)
            return event.transition->transit(*this);
        return this->template transit<KeyPressed>();
    }

    void onSoundFxFinished(SoundFx&) override
    {
        this->template context<MinigamePiano>().lightKey(key, false);
        // The release may leave this state: nothing of it is touched afterwards.
        const std::uint32_t released = key;
        this->outermost_context().processEvent(PianoPuzzleEvents::PianoKeyReleased(released));
    }

    std::uint32_t getKey() const { return key; }

private:
    std::uint32_t key = 0;
};

struct Demo;
struct ReproduceIdle;

// The piano plays the current round, or after the last round every round once more before the lid
// opens. Busy meanwhile. (Its initial state is named in a list: the library would look into a bare
// KeyPressed<Demo>, which needs Demo complete.)
struct Demo : sc::state<Demo, Control, mpl::list<KeyPressed<Demo>>>
{
    typedef sc::custom_reaction<PianoPuzzleEvents::PianoKeyReleased> reactions;

    explicit Demo(my_context context);
    ~Demo();

    sc::result react(const PianoPuzzleEvents::PianoKeyReleased& event);

    // Lights the key at the position and plays its sound; the key index.
    std::uint32_t pressKey(SoundFxCallback& hook);

    std::uint32_t getRound() const { return round; }
    std::uint32_t getPosition() const { return position; }

private:
    MinigamePiano& top;
    Gamecore::Minigames::Puzzles::Piano::Minigame& data;
    std::uint32_t round = 0;
    const Gamecore::Minigames::Puzzles::Piano::Round* keys = nullptr;
    std::uint32_t position = 0;
};

// The player repeats the round just played, key by key. A wrong key starts over at Init; the whole
// round counts as repeated from the press of its last key, and shows its sheet of notes once that key
// has sounded.
struct Reproduce : sc::state<Reproduce, Control, ReproduceIdle>
{
    typedef sc::custom_reaction<PianoPuzzleEvents::PianoKeyReleased> reactions;

    explicit Reproduce(my_context context);

    sc::result react(const PianoPuzzleEvents::PianoKeyReleased& event);

    // Lights the pressed key and plays its sound when it is the one expected, else the error sound;
    // the key index.
    std::uint32_t pressKey(SoundFxCallback& hook);

    std::uint32_t getRound() const { return round; }
    std::uint32_t getPosition() const { return position; }

    boost::optional<std::uint32_t> pressedKey;

private:
    bool expected(std::uint32_t key) const;

    MinigamePiano& top;
    Gamecore::Minigames::Puzzles::Piano::Minigame& data;
    std::uint32_t round = 0;
    const Gamecore::Minigames::Puzzles::Piano::Round* keys = nullptr;
    std::uint32_t position = 0;
};

// Waits for the next key of the round.
struct ReproduceIdle : sc::state<ReproduceIdle, Reproduce>
{
    typedef mpl::list<sc::custom_reaction<PianoPuzzleEvents::PianoKeyPressed>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    explicit ReproduceIdle(my_context context) : my_base(context) {}

    sc::result react(const PianoPuzzleEvents::PianoKeyPressed& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};

// The sheet of notes of the round just repeated fades in over a second, the piano busy; then the next
// round is played.
struct NotesAppearFx : sc::state<NotesAppearFx, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::custom_reaction<EventEnd> reactions;

    static constexpr double fadeSeconds = 1.0;

    explicit NotesAppearFx(my_context context);
    ~NotesAppearFx() override;

    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    MinigamePiano& top;
    SceneObject2d* notes = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
};
}
}
}
