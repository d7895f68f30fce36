#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The sail minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later.
struct MinigameSail : sc::simple_state<MinigameSail, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
