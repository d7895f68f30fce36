#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the voodoo doll minigame that more than one of its states hears; the events of one
// inner state are nested in it.
namespace VoodooDollEvents
{
namespace sc = boost::statechart;

// A click (or a hold that ran out) on an object of the minigame's name table, at a window point.
struct SceneObjectClicked : sc::event<SceneObjectClicked>
{
    SceneObjectClicked(std::uint32_t id, std::int32_t x, std::int32_t y) : id(id), x(x), y(y) {}
    std::uint32_t id;
    std::int32_t x;
    std::int32_t y;
};
// A click that no object of the minigame took.
struct IdleClick : sc::event<IdleClick> {};
// The last ingredient is in the doll, or the minigame was skipped.
struct Finish : sc::event<Finish> {};
}
