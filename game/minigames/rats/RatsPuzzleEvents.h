#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the rats minigame that more than one of its states hears; Init's own continue event is
// nested in it.
namespace RatsPuzzleEvents
{
namespace sc = boost::statechart;

// Every rat has fled (or the puzzle is solved by a skip or the cheat).
struct Finish : sc::event<Finish> {};
// Control starts over at Init, which rebuilds the view from the record.
struct Reinit : sc::event<Reinit> {};
// A click that hit nothing with a role.
struct IdleClick : sc::event<IdleClick> {};
struct MirrorClicked : sc::event<MirrorClicked>
{
    explicit MirrorClicked(std::uint32_t mirror) : mirror(mirror) {}
    std::uint32_t mirror;
};
struct RatClicked : sc::event<RatClicked>
{
    explicit RatClicked(std::uint32_t rat) : rat(rat) {}
    std::uint32_t rat;
};
// The sack of grain was clicked.
struct SeedsClicked : sc::event<SeedsClicked> {};
}
