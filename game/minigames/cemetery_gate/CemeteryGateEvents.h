#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the cemetery gate that more than one of its states hears; the events of one inner state
// are nested in it.
namespace CemeteryGateEvents
{
namespace sc = boost::statechart;

// A click on a configured block (its index, counted from 0).
struct BlockClicked : sc::event<BlockClicked>
{
    explicit BlockClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A click on something of the scene that does nothing; no state takes it.
struct IdleClick : sc::event<IdleClick> {};
// The phrase is spelled, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The blocks are shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
