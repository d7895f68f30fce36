#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the hex bones minigame, built with the minigame's states in its own source
// file so that the location screen does not compile them.
boost::statechart::result enterHexBones(Location& location);
}
