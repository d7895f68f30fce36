#pragma once

#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace OuijiBoardStates
{
namespace ControlStates
{
// The board opens in two stages of its effect, the board busy meanwhile: the first ends with the
// board shown opened, the second with the effect hidden, then Init finds the board opened.
struct OpenFx : sc::state<OpenFx, Control>, AnimationSetCallback<SceneNode>
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::custom_reaction<EventEnd> reactions;

    static const char* const firstStage;
    static const char* const secondStage;

    explicit OpenFx(my_context context);
    ~OpenFx() override;

    sc::result react(const EventEnd& event);

    void finished(AnimationSetInst<SceneNode>* instance) override;

    // 1 or 2 while its set plays, 0 once both are over.
    int getStage() const { return stage; }

private:
    // Plays the stage's set on the effect; false when nothing could be played.
    bool play(const char* path);

    SceneObject2d* effect = nullptr;
    boost::intrusive_ptr<AnimationSet<SceneNode>> set;
    int stage = 0;
};
}
}
}
