/*
 * Holds one process-wide input moment; each Scope saves it on construction and restores it on
 * destruction, so scopes must end in reverse order of their start.
 */
#include "engine/core/InputMoment.h"

namespace
{
double moment = 0.0;
}

namespace InputMoment
{
double now()
{
    return moment;
}

void set(double seconds)
{
    moment = seconds;
}

bool heldLongerThan(double pressed, double delay, double at)
{
    // The half-millisecond margin makes a hold of exactly the delay not longer: pressed 1.000,
    // delay 0.5, at 1.500 gives false.
    return at - pressed > delay + 0.0005;
}

Scope::Scope(double seconds) : previous(moment)
{
    moment = seconds;
}

Scope::~Scope()
{
    moment = previous;
}
}
