/*
 * Tells the machine of a screen change when created and when destroyed.
 */
#include "game/fsm/ScreenPresence.h"

#include "game/fsm/FsmBase.h"

ScreenPresence::ScreenPresence(FsmBase& machine) : machine(machine)
{
    machine.noteScreenChange();
}

ScreenPresence::~ScreenPresence()
{
    machine.noteScreenChange();
}
