#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The graveyard grease minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later. The three simple potions share one return target.
struct MinigameGraveyardGrease : sc::simple_state<MinigameGraveyardGrease, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
