#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entry into the banish spirits minigame, built in the minigame's own source file so that the
// location screen compiles none of its states.
boost::statechart::result enterBanishSpirits(Location& location);
}
