#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the cellar doors that more than one of its states hears; the events of one inner state
// are nested in it.
namespace CellarDoorsEvents
{
namespace sc = boost::statechart;

// A click on the door while its letters are covered.
struct DoorsClicked : sc::event<DoorsClicked> {};
// A click on a configured syllable (its index, counted from 0).
struct SyllableClicked : sc::event<SyllableClicked>
{
    explicit SyllableClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A click on something of the scene that does nothing here; only the state holding the ash takes it.
struct IdleClick : sc::event<IdleClick> {};
// The word is spelled, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The door is shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
