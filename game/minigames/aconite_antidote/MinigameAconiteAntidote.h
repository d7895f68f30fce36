#pragma once

#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// The aconite antidote minigame. A placeholder: the location enters it with its return target filled; the
// minigame itself comes later. The three simple potions share one return target.
struct MinigameAconiteAntidote : sc::simple_state<MinigameAconiteAntidote, GameplayScenario>
{
    static MinigameReturnTarget& returnTarget;
};
}
