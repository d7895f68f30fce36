#pragma once

#include "game/fsm/states/Game.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace Gamecore
{
class Zone;
}

namespace FsmStates
{
struct Cutscene;

// The game in one zone: a cutscene or the interactive gameplay. A move to a location of another zone
// saves the progress and goes back to the loading screen, which comes back with the new zone.
struct Gameplay : sc::state<Gameplay, Game, Cutscene>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::GotoLocation>, sc::custom_reaction<FsmEvents::EndGame>> reactions;

    // The zone (a zone name hash) the next gameplay plays in; set by the loading screen.
    static boost::optional<std::uint32_t> nextZone;

    explicit Gameplay(my_context context);
    // Every cached resource that nothing uses any more is released.
    ~Gameplay();
    // Leaving (not the machine's end) unloads the zone's resources.
    void exit();

    sc::result react(const FsmEvents::GotoLocation& event);
    sc::result react(const FsmEvents::EndGame& event);

    // Null when the zone asked for does not exist.
    Gamecore::Zone* getZone() const { return zone; }

private:
    Gamecore::Zone* zone = nullptr;
};
}
