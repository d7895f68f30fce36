#pragma once

#include "game/fsm/Fsm.h"
#include "game/screens/HudEvents.h"
#include "game/screens/location/Location.h"

#include <boost/statechart/result.hpp>

#include <cstdint>

namespace FsmStates
{
// The way every screen of a zone goes to one of its locations (`FsmEvents::GotoInZoneLocation`): the
// carried inventory object goes back, the location screen's slots name the target without a back
// location, and state S transits to the location screen. Only those three slots are written: a
// script or fade handed over by the leaving screen stays for the location's entry.
template <class S>
struct TransiterToLocation
{
    static boost::statechart::result transit(S& state, std::uint32_t zone, std::uint32_t location)
    {
        state.outermost_context().processEvent(HudEvents::ClearInventoryObjectSelection());
        Location::nextZone = zone;
        Location::nextLocation = location;
        Location::nextBackLocation = 0u;
        return state.template transit<Location>();
    }
};
}
