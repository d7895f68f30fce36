#pragma once

#include "game/fsm/states/Main.h"
#include "game/screens/ResourceScope.h"

#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

struct MainMenu;

// The menu screens outside a game. The title music plays for as long as any of them is shown and
// fades out when a game starts; events no screen takes go on to the main state.
struct Menu : sc::state<Menu, Main, MainMenu>
{
    explicit Menu(my_context context);
    ~Menu();

    // The title music's stream; 0 when it could not be started.
    SoundThread::StreamId getThemeStream() const { return themeStream; }

private:
    // What the menu screens loaded and nothing else holds leaves the caches when a game starts.
    ResourceScope resources;
    SoundThread::StreamId themeStream = 0;
};
}
