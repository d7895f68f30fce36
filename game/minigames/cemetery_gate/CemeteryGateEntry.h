#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the cemetery gate, built with the minigame's states so that the location
// screen does not compile them.
boost::statechart::result enterCemeteryGate(Location& location);
}
