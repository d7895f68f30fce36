#pragma once

#include "game/fsm/LoadingJob.h"
#include "game/fsm/states/Game.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Gamecore
{
class Location;
}

namespace FsmStates
{
// The loading screen: it runs the jobs handed to it (the build of the game data), then goes on to the
// zone of the target location, else to the game's start zone.
struct Loading : sc::state<Loading, Game>
{
    typedef sc::custom_reaction<FsmEvents::Update> reactions;

    typedef std::vector<boost::intrusive_ptr<LoadingJob>> TaskList;

    // Jobs for the next loading screen; it takes the list over.
    static std::unique_ptr<TaskList> firstTasks;
    // The location a zone change goes to; not owned (the game data keeps it).
    static Gamecore::Location* nextLocation;

    static void addTask(boost::intrusive_ptr<LoadingJob> job);
    static void clearSlots();

    explicit Loading(my_context context);
    ~Loading();

    sc::result react(const FsmEvents::Update& event);

private:
    std::unique_ptr<TaskList> tasks;
};
}
