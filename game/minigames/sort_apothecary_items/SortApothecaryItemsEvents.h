#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the sort apothecary items minigame that more than one of its states hears; the events
// of one inner state are nested in it.
namespace SortApothecaryItemsEvents
{
namespace sc = boost::statechart;

// The riddle sheet clicked, or any click while it is enlarged.
struct SheetClicked : sc::event<SheetClicked> {};
// An empty shelf clicked.
struct ShelfClicked : sc::event<ShelfClicked>
{
    explicit ShelfClicked(std::uint32_t shelf) : shelf(shelf) {}
    std::uint32_t shelf;
};
// An item clicked, on itself or on the shelf it stands on.
struct ItemClicked : sc::event<ItemClicked>
{
    explicit ItemClicked(std::uint32_t item) : item(item) {}
    std::uint32_t item;
};
// A click on nothing of the cabinet.
struct IdleClick : sc::event<IdleClick> {};
// Every item stands on its own shelf.
struct Solve : sc::event<Solve> {};
// The last reward was taken.
struct Finish : sc::event<Finish> {};
// The rules region starts over and redraws the cabinet.
struct Reinit : sc::event<Reinit> {};
}
