#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the blocked well that more than one of its states hears; the events of one inner state
// are nested in it.
namespace BlockedWellEvents
{
namespace sc = boost::statechart;

// A click on a letter (its alphabet index, counted from 0).
struct LetterClicked : sc::event<LetterClicked>
{
    explicit LetterClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A click on something of the scene that does nothing; no state takes it.
struct IdleClick : sc::event<IdleClick> {};
// The letter under the pointer gets its highlight; refresh shows the current one again.
struct UpdateLetterHighlights : sc::event<UpdateLetterHighlights>
{
    explicit UpdateLetterHighlights(bool refresh) : refresh(refresh) {}
    bool refresh;
};
// Every name is spelled, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The plaques and progress objects are shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
