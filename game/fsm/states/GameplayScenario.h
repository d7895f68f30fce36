#pragma once

#include "game/fsm/states/GameplayInteractive.h"

#include <boost/statechart/state.hpp>

namespace FsmStates
{
struct Location;

// The scene the player plays in (a location, a hidden-object scene or a minigame) with what those
// scenes share: the music, the ambient loop, the tooltip and the bubbles.
struct GameplayScenario : sc::state<GameplayScenario, GameplayInteractive::orthogonal<0>, Location>
{
    explicit GameplayScenario(my_context context);
    ~GameplayScenario();

    // Hit tests of the shown hint description's picture and the shown tutorial bubble's box.
    bool isOverHintDescription(int x, int y) const;
    bool isOverHintBubble(int x, int y) const;

    // The scenario while it exists, else null.
    static GameplayScenario* live();
};
}
