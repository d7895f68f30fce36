#pragma once

#include "game/fsm/states/Main.h"

namespace FsmStates
{
// The inner state of Main where the splashes end; the machine also rests here at shutdown. Until the
// main menu exists it asks for the idle cursor.
struct MainIdle : boost::statechart::simple_state<MainIdle, Main>
{
    typedef boost::statechart::custom_reaction<FsmEvents::SetCursor> reactions;

    boost::statechart::result react(const FsmEvents::SetCursor& event);
};
}
