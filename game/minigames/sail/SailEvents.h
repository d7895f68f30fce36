#pragma once

#include <boost/statechart/event.hpp>

// The events of the sail that more than one of its states hears; the events of one inner state are
// nested in it.
namespace SailEvents
{
namespace sc = boost::statechart;

// The sail is sewn, or the puzzle was skipped or cheat-solved.
struct Finish : sc::event<Finish> {};
}
