#pragma once

#include "game/fsm/states/Main.h"

namespace FsmStates
{
// The state the machine rests in at shutdown, after a running game was left.
struct MainIdle : boost::statechart::simple_state<MainIdle, Main>
{
};
}
