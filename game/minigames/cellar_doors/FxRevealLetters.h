#pragma once

#include "game/minigames/cellar_doors/MinigameCellarDoors.h"

#include "engine/scene/AnimationFxCallback.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace CellarDoorsStates
{
namespace ControlStates
{
// The cover over the letters fades away, the puzzle busy meanwhile; then the player is told the letters
// are revealed and the ash stays on the door.
struct FxRevealLetters : sc::state<FxRevealLetters, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>> reactions;

    static const double fadeSeconds;

    explicit FxRevealLetters(my_context context);
    ~FxRevealLetters() override;
    void exit();

    sc::result react(const EventContinue& event);

    void finished(AnimationFx* effect) override;

private:
    MinigameCellarDoors& top;
};
}
}
}
