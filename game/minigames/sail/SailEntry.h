#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the sail minigame, built in the minigame's own source file so that the
// location screen compiles none of its states.
boost::statechart::result enterSail(Location& location);
}
