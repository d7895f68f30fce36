#pragma once

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

// Events of the book region: opening (at once or after a delay), closing and rebuilding the spell book
// and the plant book. Every one is deferred and heard at the next delivery.
namespace BookEvents
{
namespace sc = boost::statechart;

// A delay in seconds (0 opens at once); the page is a position in the spell list, without one the book
// opens where the player left it.
struct OpenSpellBook : sc::event<OpenSpellBook>
{
    explicit OpenSpellBook(double delay = 0.0, boost::optional<unsigned int> page = boost::none)
        : delay(delay), page(page)
    {
    }
    double delay;
    boost::optional<unsigned int> page;
};
struct CloseSpellBook : sc::event<CloseSpellBook> {};
// The open spell book builds itself again with the requested page.
struct ReloadSpellBook : sc::event<ReloadSpellBook> {};

struct OpenPlantBook : sc::event<OpenPlantBook>
{
    explicit OpenPlantBook(double delay = 0.0) : delay(delay) {}
    double delay;
};
struct ClosePlantBook : sc::event<ClosePlantBook> {};
struct ReloadPlantBook : sc::event<ReloadPlantBook> {};
}
