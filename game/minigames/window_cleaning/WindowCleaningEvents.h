#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the window-cleaning minigame that more than one of its states hears; the events of
// one inner state are nested in it.
namespace WindowCleaningEvents
{
namespace sc = boost::statechart;

// A left press, or release, on an object of the minigame's table.
struct SceneObjectMouseDown : sc::event<SceneObjectMouseDown>
{
    explicit SceneObjectMouseDown(std::uint32_t id) : id(id) {}
    std::uint32_t id;
};
struct SceneObjectMouseUp : sc::event<SceneObjectMouseUp>
{
    explicit SceneObjectMouseUp(std::uint32_t id) : id(id) {}
    std::uint32_t id;
};
// A click that no object of the table took.
struct UnresolvedClick : sc::event<UnresolvedClick> {};
// Every section is clean, or the minigame was skipped.
struct Finish : sc::event<Finish> {};
}
