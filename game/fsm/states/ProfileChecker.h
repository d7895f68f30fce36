#pragma once

#include "game/fsm/states/Main.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

// Between the splashes and the menus: a player store with a profile leads to the main menu, an empty
// one to the creation of the first profile. The entry only posts; the posted event moves on.
struct ProfileChecker : sc::state<ProfileChecker, Main>
{
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};
    struct EventGotoProfileCreate : sc::event<EventGotoProfileCreate> {};

    typedef mpl::list<sc::custom_reaction<EventGotoMainMenu>, sc::custom_reaction<EventGotoProfileCreate>> reactions;

    explicit ProfileChecker(my_context context);

    sc::result react(const EventGotoMainMenu& event);
    sc::result react(const EventGotoProfileCreate& event);
};
}
