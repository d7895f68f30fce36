#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the dove cote that more than one of its states hears; the continue events of one inner
// state are nested in it.
namespace DoveCoteEvents
{
namespace sc = boost::statechart;

// The dove is shut in, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The cote is shown again from the record.
struct Reinit : sc::event<Reinit> {};
// A click on roll `index` (from 0).
struct RollClicked : sc::event<RollClicked>
{
    explicit RollClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A click on the lock pipe of lock pair `index`.
struct LockPipeClicked : sc::event<LockPipeClicked>
{
    explicit LockPipeClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A click on the door, open or closed, of lock pair `index`.
struct DoorClicked : sc::event<DoorClicked>
{
    explicit DoorClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
struct BirdFeederClicked : sc::event<BirdFeederClicked> {};
// A click on anything else of the scene.
struct IdleClick : sc::event<IdleClick> {};
// A right click on the scene; only pulling the rope takes it.
struct RightClick : sc::event<RightClick> {};
}
