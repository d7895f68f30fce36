#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the leeches that more than one of its states hears.
namespace LeechesPuzzleEvents
{
namespace sc = boost::statechart;

// A click on a leech that is up (its index, counted from 0).
struct LeechClicked : sc::event<LeechClicked>
{
    explicit LeechClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
struct BucketClicked : sc::event<BucketClicked> {};
struct TableClothClicked : sc::event<TableClothClicked> {};
struct RollClicked : sc::event<RollClicked> {};
struct SwampClicked : sc::event<SwampClicked> {};
// A click on something that does nothing where it came.
struct IdleClick : sc::event<IdleClick> {};
// Every leech is thrown into the swamp.
struct Solve : sc::event<Solve> {};
// The roll was clicked after solving, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// Control starts over with every leech hidden.
struct Reinit : sc::event<Reinit> {};
}
