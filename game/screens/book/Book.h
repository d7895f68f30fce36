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
// No book is open. It decides whether and when a book opens, and keeps the time left of a delayed
// opening of either book; every entry (a book closed, the gameplay entered again) starts with none.
struct Closed : sc::simple_state<Closed, Book>
{
    typedef mpl::list<sc::custom_reaction<BookEvents::OpenSpellBook>, sc::custom_reaction<BookEvents::CloseSpellBook>,
                      sc::custom_reaction<BookEvents::OpenPlantBook>, sc::custom_reaction<BookEvents::ClosePlantBook>,
                      sc::custom_reaction<FsmEvents::Update>>
        reactions;

    sc::result react(const BookEvents::OpenSpellBook& event);
    sc::result react(const BookEvents::CloseSpellBook&) { return forward_event(); }
    sc::result react(const BookEvents::OpenPlantBook& event);
    sc::result react(const BookEvents::ClosePlantBook&) { return forward_event(); }
    sc::result react(const FsmEvents::Update& event);

    double getSpellDelay() const { return spellDelay; }
    double getPlantDelay() const { return plantDelay; }

private:
    // Seconds left before the book opens.
    double spellDelay = 0.0;
    double plantDelay = 0.0;
};
}
}
