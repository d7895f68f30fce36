#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The skulls obey minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later.
struct MinigameSkullsObey : sc::simple_state<MinigameSkullsObey, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
