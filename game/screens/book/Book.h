#pragma once

#include "game/fsm/states/GameplayInteractive.h"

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
// No book is open.
struct Closed : sc::simple_state<Closed, Book>
{
};
}
}
