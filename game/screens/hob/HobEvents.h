#pragma once

#include <boost/statechart/event.hpp>

// Events of the hidden-object screen that reach it from outside its own states.
namespace HobEvents
{
namespace sc = boost::statechart;

// The congratulation dialog was closed: the screen darkens and leaves.
struct FadeOut : sc::event<FadeOut> {};
}
