#pragma once

#include "game/fsm/states/Main.h"
#include "game/screens/ResourceScope.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

struct Loading;

// A running game, from the loading screen that builds its game data to the moment the player leaves
// it. It keeps the play time; leaving it saves the progress and deletes the game data.
struct Game : sc::state<Game, Main, Loading>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::ExecuteScript>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::ShutdownStatemachine>>
        reactions;

    // Hands the loading screen the job that builds the game data, continuing the current profile's
    // progress when the menu asked for it.
    explicit Game(my_context context);
    ~Game();
    // Leaving (not the machine's end): the level tracking hears the game's end.
    void exit();

    sc::result react(const FsmEvents::ExecuteScript& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::ShutdownStatemachine& event);

    double getPlayTime() const { return playTime; }

    // The game state while it exists, else null.
    static Game* live();

private:
    // Gone after the game data: what the game loaded and nothing else holds leaves the caches.
    ResourceScope resources;
    double playTime = 0.0;
    boost::optional<std::uint32_t> lastFrame;
};
}
