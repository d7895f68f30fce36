#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the ouija board, built with the minigame's states so that the location
// screen does not compile them.
boost::statechart::result enterOuijiBoard(Location& location);
}
