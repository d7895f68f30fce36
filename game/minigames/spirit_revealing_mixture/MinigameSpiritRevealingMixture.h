#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The spirit-revealing mixture minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later. The three simple potions share one return target.
struct MinigameSpiritRevealingMixture : sc::simple_state<MinigameSpiritRevealingMixture, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
