#pragma once

#include "game/fsm/states/Main.h"

namespace FsmStates
{
// The inner state of Main that reacts to nothing; the machine rests here at shutdown.
struct MainIdle : boost::statechart::simple_state<MainIdle, Main>
{
};
}
