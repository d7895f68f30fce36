#pragma once

#include <boost/statechart/event.hpp>

// The events of the sail that more than one of its states hears; the events of one inner state are
// nested in it.
namespace SailEvents
{
namespace sc = boost::statechart;

// The sail is sewn, or the puzzle was skipped or cheat-solved.
struct Finish : sc::event<Finish> {};

// Pointer input that came to a state which had already handed the pointer on (a press lifted a piece,
// a move began its drag) before the next state was entered: the next state takes it at the next
// delivery. It goes to the sail's states alone: the HUD and every other handler heard it when it came.
struct HandedOn : sc::event<HandedOn>
{
    HandedOn(int type, int x, int y) : type(type), x(x), y(y) {}
    int type;
    int x;
    int y;
};

// The sail is finished: a piece that is pressed or dragged is let go where the sewn sail has it, and an
// object on the cursor goes back.
struct LetGo : sc::event<LetGo> {};
}
