#pragma once

#include <boost/optional.hpp>

#include <cstdint>

namespace Gamecore
{
class Location;
}

namespace FsmStates
{
// Where a minigame brings the player back to: the zone, the location or inset on show when it was
// started, and the location behind that inset (none for a plain location). Name hashes; the location
// fills it as it starts the minigame.
struct MinigameReturnTarget
{
    boost::optional<std::uint32_t> zone;
    boost::optional<std::uint32_t> shown;
    boost::optional<std::uint32_t> host;

    // From an inset: the back location's zone, the inset, the back location; otherwise the location's
    // zone and the location, without host. A target left from an earlier start is replaced whole.
    void fill(const Gamecore::Location& current, const Gamecore::Location* back);
    // Hands the target to the location's next entry: the inset over its host, or the location alone.
    // False, with nothing handed, when the target was never filled.
    bool handToLocation() const;
    void clear();
};

// The one target of the three simple potions.
extern MinigameReturnTarget simpleSpellmixingReturnTarget;

// Empties the return targets of every minigame (the process keeps them between machines).
void clearMinigameReturnTargets();
}
