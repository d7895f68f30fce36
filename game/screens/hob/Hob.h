#pragma once

#include "game/fsm/states/GameplayScenario.h"

#include <boost/statechart/simple_state.hpp>

#include <cstdint>

namespace Gamecore
{
class Hob;
}

namespace FsmStates
{
// A hidden-object scene; it goes back to the location it was started from.
struct Hob : sc::simple_state<Hob, GameplayScenario>
{
    // The scene to play (kept by the registry) and the location to return to.
    static Gamecore::Hob* nextHob;
    static std::uint32_t nextReturnZone;
    static std::uint32_t nextReturnLocation;

    Hob();
    static void clearSlots();

private:
    Gamecore::Hob* hob;
    std::uint32_t returnZone;
    std::uint32_t returnLocation;
};
}
