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
// The grease of a rubbed section fades out; what follows decides the play: the clean section below
// greased again, the dried-out sponge back on the cursor, or the finish. Input is swallowed and no
// cursor is shown meanwhile.
struct AnimClean : sc::state<AnimClean, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<EventEnd>>
        reactions;

    static boost::optional<int> nextColumn;
    static boost::optional<int> nextRow;

    explicit AnimClean(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    int getColumn() const { return column; }
    int getRow() const { return row; }

private:
    int column = 0;
    int row = 0;
    SceneObject2d* greaseObject = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    StateLiveness liveness;
};

// The grease of the clean section below the one just cleaned comes back.
struct AnimDirty : sc::state<AnimDirty, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<EventEnd>>
        reactions;

    static boost::optional<int> nextColumn;
    static boost::optional<int> nextRow;

    explicit AnimDirty(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    int getColumn() const { return column; }
    int getRow() const { return row; }

private:
    int column = 0;
    int row = 0;
    SceneObject2d* greaseObject = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    StateLiveness liveness;
};
}
}
}
