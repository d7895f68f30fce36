#pragma once

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

#include <string>

// Events of the book region: opening (at once or after a delay) and closing the spell book and the
// plant book.
namespace BookEvents
{
namespace sc = boost::statechart;

// Without a page the book opens where it was left; a delay counts in seconds.
struct OpenSpellBook : sc::event<OpenSpellBook>
{
    explicit OpenSpellBook(boost::optional<double> delay = boost::none,
                           boost::optional<std::string> spell = boost::none)
        : delay(delay), spell(std::move(spell))
    {
    }
    boost::optional<double> delay;
    boost::optional<std::string> spell;
};
struct CloseSpellBook : sc::event<CloseSpellBook> {};

struct OpenPlantBook : sc::event<OpenPlantBook>
{
    explicit OpenPlantBook(boost::optional<double> delay = boost::none) : delay(delay) {}
    boost::optional<double> delay;
};
struct ClosePlantBook : sc::event<ClosePlantBook> {};
}
