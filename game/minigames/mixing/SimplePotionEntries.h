#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
struct Location;

// The location's entries into the three simple potions. Each is built in its potion's own source file
// with the potion's states, so that the location screen does not compile the mixing states three times.
boost::statechart::result enterGraveyardGrease(Location& location);
boost::statechart::result enterSpiritRevealingMixture(Location& location);
boost::statechart::result enterAconiteAntidote(Location& location);
}
