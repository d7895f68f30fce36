#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The sort apothecary items minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later.
struct MinigameSortApothecaryItems : sc::simple_state<MinigameSortApothecaryItems, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
