#include "game/fsm/states/Main.h"

#include "engine/core/QuitRequested.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/MainIdle.h"

namespace sc = boost::statechart;

sc::result FsmStates::Main::react(const FsmEvents::Quit&)
{
    quitRequested() = true;
    return discard_event();
}

sc::result FsmStates::Main::react(const FsmEvents::DeferredMouseEvent& event)
{
    outermost_context().processMouseInput(event.type, event.x, event.y);
    // Processing at once may have changed the active states: this event must not travel further.
    return discard_event();
}
