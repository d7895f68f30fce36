/*
 * Traces the window's light through the record's mirrors at their current positions. At each step
 * it marks the beam in flight, then follows the first route of the reached mirror's position that
 * leaves from where the light came.
 */
#include "game/minigames/rats/RatsTrace.h"

#include "game/minigames/rats/RatsRecord.h"

#include <set>
#include <utility>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Rats
{
LightTrace traceLight(const Minigame& record)
{
    LightTrace trace;
    // Sized to beamCount even when the trace stops at once, so callers can always index it by
    // beam.
    trace.beamsShown.assign(record.beamCount, false);
    if (!record.loaded || !record.windowTarget)
        return trace;

    // Keyed by the mirror and the endpoint the light came from; reaching a mirror from a different
    // side counts as a new arrival. The number of such pairs is finite, so the loop always ends.
    std::set<std::pair<std::uint32_t, Endpoint>> arrivals;
    std::uint32_t beam = record.windowBeam;
    Endpoint from{windowKind, 0};
    Endpoint to = *record.windowTarget;
    for (;;)
    {
        // Beam indices come from the record, so they are bounded before marking.
        if (beam < trace.beamsShown.size())
            trace.beamsShown[beam] = true;
        if (to.kind == ratKind)
        {
            // A fled rat still ends the light here; ratGone is not consulted.
            trace.ratReached = to.index;
            return trace;
        }
        // The window, a wall, or a mirror index past the record's mirrors ends the light.
        if (to.kind != mirrorKind || to.index >= record.mirrors.size())
            return trace;
        if (!arrivals.insert(std::make_pair(to.index, from)).second)
            return trace;
        const Mirror& mirror = record.mirrors[to.index];
        if (mirror.currentState >= mirror.states.size())
            return trace;
        const MirrorState& state = mirror.states[mirror.currentState];
        const boost::optional<std::size_t> route = findRoute(state.routes, from.kind, from.index);
        if (!route || *route >= state.beams.size())
            return trace;
        beam = state.beams[*route];
        // The mirror just left becomes the next from endpoint, so the next mirror's route is found
        // by the side the light entered it from.
        from = Endpoint{mirrorKind, to.index};
        to = state.routes[*route].to;
    }
}
}
}
}
}
