#pragma once

#include "game/screens/menu/Menu.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

namespace FsmStates
{
// The main menu.
struct MainMenu : sc::simple_state<MainMenu, Menu>
{
    // Starts a game: the saved one (true) or a new one (false).
    struct EventGotoLoadingScreen : sc::event<EventGotoLoadingScreen>
    {
        explicit EventGotoLoadingScreen(bool loadProgress) : loadProgress(loadProgress) {}
        bool loadProgress;
    };

    typedef sc::custom_reaction<EventGotoLoadingScreen> reactions;

    sc::result react(const EventGotoLoadingScreen& event);
};
}
