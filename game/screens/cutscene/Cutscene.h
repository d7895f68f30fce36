#pragma once

#include "game/fsm/states/Gameplay.h"

#include <boost/statechart/simple_state.hpp>

#include <string>

namespace FsmStates
{
// A cutscene; its script runs when it ends.
struct Cutscene : sc::simple_state<Cutscene, Gameplay>
{
    static std::string nextName;
    static std::string nextScript;
    static bool nextSkippable;

    Cutscene();
    static void clearSlots();

private:
    std::string name;
    std::string script;
    bool skippable;
};
}
