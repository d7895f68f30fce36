#pragma once

#include <boost/statechart/result.hpp>

// The exception translator of the game's state machines. It behaves like the library's default (an
// exception passes unchanged) except inside destroyStatesWithoutExitHooks, where it makes the library
// take its own error path: every active state is destroyed, innermost first, without its exit hook.
// The machine object is still whole at that point, so the states' destructors may use it; the
// library's own teardown in the machine base's destructor comes too late for that.
class FsmExceptionTranslator
{
public:
    template <class Action, class ExceptionEventHandler>
    boost::statechart::result operator()(Action action, ExceptionEventHandler)
    {
        if (tearingDown)
            throw Teardown();
        return action();
    }

    template <class Machine>
    friend void destroyStatesWithoutExitHooks(Machine& machine);

private:
    struct Teardown
    {
    };
    static inline bool tearingDown = false;
};

// Ends the machine as its destruction would, while the machine object is still alive.
template <class Machine>
void destroyStatesWithoutExitHooks(Machine& machine)
{
    if (machine.terminated())
        return;
    FsmExceptionTranslator::tearingDown = true;
    try
    {
        machine.terminate();
    }
    catch (const FsmExceptionTranslator::Teardown&)
    {
        // expected: the library has dropped the states on its error path
    }
    FsmExceptionTranslator::tearingDown = false;
}
