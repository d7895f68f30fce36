#pragma once

#include "game/minigames/dove_cote/MinigameDoveCote.h"

#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace DoveCoteStates
{
namespace ControlStates
{
// The rope fastened at a ring and threaded on from roll to roll: its loose end follows the pointer as
// far as the rope reaches, a roll click threads it on or steps back, a right click takes the last roll
// off. Its handlers (priority 5) come before the Control's.
struct PullRope : sc::state<PullRope, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<DoveCoteEvents::RightClick>, sc::custom_reaction<DoveCoteEvents::RollClicked>>
        reactions;

    static const int handlerPriority = 5;
    // What the rope reaches beyond the length of the correct sequence.
    static const float slack;

    explicit PullRope(my_context context);
    // Left by a transition: the loose end hidden and, unless the rope stays in hand, the rope put down.
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const DoveCoteEvents::RightClick& event);
    sc::result react(const DoveCoteEvents::RollClicked& event);

    float getMaxLength() const { return maxLength; }
    float getPathLength() const { return pathLength; }
    bool isTooShort() const { return tooShort; }

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);

    MinigameDoveCote& top;
    Gamecore::Minigames::Puzzles::DoveCote::Minigame& data;
    float startX = 0.0f;
    float startY = 0.0f;
    float maxLength = 0.0f;
    float pathLength = 0.0f;
    bool tooShort = false;
    bool putDownOnExit = true;
    bool putSoundOnExit = false;
    StateLiveness liveness;
};
}
}
}
