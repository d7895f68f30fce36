#pragma once

#include <boost/statechart/event.hpp>

// The events of the voodoo circle that more than one of its states hears; the events of one inner state
// are nested in it.
namespace VoodooCircleEvents
{
namespace sc = boost::statechart;

// A click on something of the scene that does nothing; no state takes it.
struct IdleClick : sc::event<IdleClick> {};
// The spell is cast, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The circle is shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
