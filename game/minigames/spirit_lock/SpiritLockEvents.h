#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the spirit lock that more than one of its states hears; the events of one inner state
// are nested in it.
namespace SpiritLockEvents
{
namespace sc = boost::statechart;

// A click on the empty slot of a piece (the piece's index, counted from 0).
struct EmptyPieceSlotClicked : sc::event<EmptyPieceSlotClicked>
{
    explicit EmptyPieceSlotClicked(std::uint32_t slot) : slot(slot) {}
    std::uint32_t slot;
};
// A press on the assembled lock, where the pointer was (window pixels).
struct AssembledLockClicked : sc::event<AssembledLockClicked>
{
    AssembledLockClicked(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};
// A click on something of the scene that does nothing here.
struct IdleClick : sc::event<IdleClick> {};
// The lock is turned open, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The lock is shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
