#pragma once

#include "game/minigames/dove_cote/MinigameDoveCote.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace DoveCoteStates
{
namespace ControlStates
{
// The seeds are on the feeder: after the configured delay the dove flies in through an open door and
// settles in the cote. The minigame is busy meanwhile.
struct DoveFlying : sc::state<DoveFlying, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<EventContinue>> reactions;

    static const char* const flyInsidePattern;
    static const char* const arrivedSound;

    explicit DoveFlying(my_context context);
    ~DoveFlying() override;

    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventContinue& event);

    // The arrival animation has ended.
    void finished(AnimationFx* effect) override;

    double getDelay() const { return delay; }
    bool hasStarted() const { return started; }

private:
    void startFlight();

    MinigameDoveCote& top;
    Gamecore::Minigames::Puzzles::DoveCote::Minigame& data;
    double delay = 0.0;
    bool started = false;
    // The dove's flight in while it plays.
    boost::intrusive_ptr<AnimationSet<SceneNode>> flight;
};
}
}
}
