#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the ouija board that more than one of its states hears; the events of one inner state
// are nested in it.
namespace OuijiBoardEvents
{
namespace sc = boost::statechart;

// A click on a symbol of the board (its scene-object id, 8 on).
struct SymbolClicked : sc::event<SymbolClicked>
{
    explicit SymbolClicked(std::uint32_t id) : id(id) {}
    std::uint32_t id;
};
// A click on "yes", "no" or "goodbye" (ids 5 to 7).
struct WordClicked : sc::event<WordClicked>
{
    explicit WordClicked(std::uint32_t id) : id(id) {}
    std::uint32_t id;
};
// The reward of the opened board was taken.
struct Finish : sc::event<Finish> {};
// The board is rebuilt from the record.
struct Reinit : sc::event<Reinit> {};
// A click on nothing the board knows; no state takes it.
struct IdleClick : sc::event<IdleClick> {};
}
