#pragma once

#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"

#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

namespace FsmStates
{
namespace VoodooDollStates
{
namespace ControlStates
{
// An effect from the configuration playing over the doll (clicks wait meanwhile): its actions are read
// when it starts, all started together, updated once per frame, and their follow-ups started as they
// finish. It ends when an "end_fx" action starts, and also when nothing of it runs any more without one
// having started, or at once when it has no actions or cannot be read: it never waits on what cannot
// happen. S supplies `loadActions(actions)` and its reaction to `FsmEvents::FxCutsceneComplete`.
template <class S>
struct Effect : sc::state<S, Control>, CutsceneActionCallback
{
    typedef sc::state<S, Control> base_type;
    typedef typename base_type::my_context my_context;

    struct EventStart : sc::event<EventStart> {};

    typedef mpl::list<sc::custom_reaction<EventStart>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::FxCutsceneComplete>>
        reactions;

    explicit Effect(my_context context);
    ~Effect() override;
    // Left by a transition: clicks count again.
    void exit();

    void onActionFinished(CutsceneAction& action) override;

    sc::result react(const EventStart& event);
    sc::result react(const FsmEvents::Update& event);

    MinigameVoodooDoll& minigame;
    CutsceneAction::ActionList actions;

protected:
    // The derived state's entry calls it last: the actions are read, then started at the next delivery
    // (or the effect ends there when they cannot be read).
    void begin();

    StateLiveness liveness;

private:
    // An effect whose actions all know their length is a spell of that length from the click that began
    // it (S's `startedByClick`) or from now: the frame keeps what the hand does after it. An effect of no
    // known length keeps nothing.
    void holdInputForActions();

    bool started = false;
    bool ending = false;
    boost::optional<std::uint32_t> lastFrame;
};

// The effect of an ingredient just added into the middle; then the doll is rebuilt with it added.
struct FxAddIngredient : Effect<FxAddIngredient>
{
    // The entry's argument: the ingredient's index; emptied by the state's destruction.
    static boost::optional<unsigned> nextIngredient;

    // The click into the middle began it.
    static const bool startedByClick = true;

    explicit FxAddIngredient(my_context context);
    ~FxAddIngredient() override;

    void loadActions(CutsceneAction::ActionList& list);
    sc::result react(const FsmEvents::FxCutsceneComplete& event);
    using Effect::react;

    unsigned getIngredient() const { return ingredient; }

private:
    unsigned ingredient = 0;
};

// The finishing effect; at its end the minigame finishes, and the state stays until it is left.
struct FxFinish : Effect<FxFinish>
{
    // It follows the last ingredient's effect, not a click.
    static const bool startedByClick = false;

    explicit FxFinish(my_context context);

    void loadActions(CutsceneAction::ActionList& list);
    sc::result react(const FsmEvents::FxCutsceneComplete& event);
    using Effect::react;

    bool isDone() const { return done; }

private:
    bool done = false;
};
}
}
}
