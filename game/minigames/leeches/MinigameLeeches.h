#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The leeches minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later.
struct MinigameLeeches : sc::simple_state<MinigameLeeches, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
