#pragma once

#include "game/fsm/states/GameplayScenario.h"

#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
// A location of the current zone.
struct Location : sc::simple_state<Location, GameplayScenario>
{
};
}
