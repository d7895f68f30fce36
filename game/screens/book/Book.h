#pragma once

#include "game/fsm/states/GameplayInteractive.h"
#include "game/screens/book/BookEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace BookStates
{
struct Closed;
}

// The region of the spell book and the plant book.
struct Book : sc::simple_state<Book, GameplayInteractive::orthogonal<2>, BookStates::Closed>
{
};

namespace BookStates
{
// No book is open. It keeps the time left of a delayed opening of either book; every return into the
// interactive gameplay starts it with none.
struct Closed : sc::simple_state<Closed, Book>
{
    typedef mpl::list<sc::custom_reaction<BookEvents::OpenSpellBook>, sc::custom_reaction<BookEvents::CloseSpellBook>,
                      sc::custom_reaction<BookEvents::OpenPlantBook>, sc::custom_reaction<BookEvents::ClosePlantBook>,
                      sc::custom_reaction<FsmEvents::Update>>
        reactions;

    // The book screens do not exist yet: every book event goes on outward.
    sc::result react(const BookEvents::OpenSpellBook&) { return forward_event(); }
    sc::result react(const BookEvents::CloseSpellBook&) { return forward_event(); }
    sc::result react(const BookEvents::OpenPlantBook&) { return forward_event(); }
    sc::result react(const BookEvents::ClosePlantBook&) { return forward_event(); }
    sc::result react(const FsmEvents::Update&) { return forward_event(); }

    double getSpellDelay() const { return spellDelay; }
    double getPlantDelay() const { return plantDelay; }

private:
    // Seconds left before the book opens.
    double spellDelay = 0.0;
    double plantDelay = 0.0;
};
}
}
