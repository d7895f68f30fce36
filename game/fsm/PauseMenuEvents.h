#pragma once

#include <boost/statechart/event.hpp>

// Events of the pause menu; the state machine object itself opens it when the window loses the focus.
namespace PauseMenuEvents
{
namespace sc = boost::statechart;

struct Open : sc::event<Open> {};
struct Close : sc::event<Close> {};
}
