#pragma once

#include "game/minigames/dove_cote/MinigameDoveCote.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

class SceneNode;

namespace FsmStates
{
namespace DoveCoteStates
{
namespace ControlStates
{
// The cote is checked, the minigame busy: a correct rope wins after a short wait; otherwise a door the
// rope does not hold springs open if it was closed, the dove flies out through it and a rope that was
// secured (and so left the inventory) comes back to it.
struct WatchResults : sc::state<WatchResults, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<EventContinue>> reactions;

    static const double judgeWait;
    static const double flightWait;
    static const char* const flyAwayPattern;
    static const char* const goneSound;

    // The open door whose click started the check; emptied when the state goes.
    static boost::optional<std::uint32_t> clickedDoor;
    static void clearSlots() { clickedDoor = boost::none; }

    explicit WatchResults(my_context context);
    ~WatchResults() override;

    sc::result react(const FsmEvents::Update& event);
    sc::result react(const EventContinue& event);

    // The flight out has ended.
    void finished(AnimationFx* effect) override;

    const boost::optional<std::uint32_t>& getEscapeDoor() const { return escapeDoor; }

private:
    void judge();
    std::uint32_t chooseEscapeDoor() const;
    void flyAway();

    MinigameDoveCote& top;
    Gamecore::Minigames::Puzzles::DoveCote::Minigame& data;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOut;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeIn;
    boost::optional<std::uint32_t> clicked;
    double judgeLeft = judgeWait;
    double flightLeft = 0.0;
    boost::optional<std::uint32_t> escapeDoor;
    // The dove's flight out while it plays.
    boost::intrusive_ptr<AnimationSet<SceneNode>> flight;
};
}
}
}
