#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The spirit lock minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later.
struct MinigameSpiritLock : sc::simple_state<MinigameSpiritLock, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
