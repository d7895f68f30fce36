#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the banish spirits potion, built with the minigame's states in its own
// source file so that the location screen does not compile them.
boost::statechart::result enterBanishSpirits(Location& location);
}
