#pragma once

#include "game/minigames/window_cleaning/MinigameWindowCleaning.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

class SceneObject2d;

namespace FsmStates
{
namespace WindowCleaningStates
{
namespace ControlStates
{
// What both animations of a section share: the section they play on, handed over in the argument slots
// (`nextColumn`, `nextRow`), and the input and cursor they hold back while they play: input is swallowed
// and no cursor is shown. `EventEnd` comes when the animation is over.
template <class State>
struct SectionAnimationState : sc::state<State, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<EventEnd>>
        reactions;

    static boost::optional<int> nextColumn;
    static boost::optional<int> nextRow;

    // Takes the section from the slots, which it empties, and finds its grease object.
    explicit SectionAnimationState(typename sc::state<State, Control>::my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

    int getColumn() const { return column; }
    int getRow() const { return row; }

protected:
    int column = 0;
    int row = 0;
    SceneObject2d* greaseObject = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    StateLiveness liveness;
};

template <class State>
boost::optional<int> SectionAnimationState<State>::nextColumn;
template <class State>
boost::optional<int> SectionAnimationState<State>::nextRow;

// The grease of a rubbed section fades out. The record has the section clean, and a clean section below
// it greasy again, from the start; what follows the fade shows the outcome: the grease below coming back,
// the dried-out sponge back on the cursor, or the finish.
struct AnimClean : SectionAnimationState<AnimClean>
{
    explicit AnimClean(my_context context);

    using SectionAnimationState<AnimClean>::react;
    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

private:
    // The section below was clean and the rub greased it again.
    bool greasesBelow = false;
};

// The grease of the section below the one just cleaned comes back, as the record has it since the rub.
struct AnimDirty : SectionAnimationState<AnimDirty>
{
    explicit AnimDirty(my_context context);

    using SectionAnimationState<AnimDirty>::react;
    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;
};
}
}
}
