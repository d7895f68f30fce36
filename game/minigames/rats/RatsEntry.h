#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the rats minigame, built with the minigame's states in their own source
// file.
boost::statechart::result enterRats(Location& location);
}
