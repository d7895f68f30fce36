#pragma once

#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/PolymorphicBuffer.h"

#include <vector>

// The handlers registered during one input event, settled once the event has been processed.
class PrioritizedHandlerPool
{
public:
    template <class Handler>
    void add(const Handler& handler)
    {
        handlers.append(std::make_unique<Handler>(handler));
    }

    // Asks the handlers in ascending priority (equal priorities in registration order) until one
    // accepts, tells the rest they were skipped, then destroys them all. Handlers whose state is gone
    // are neither asked nor told. Handlers registered while this runs are dropped with the others.
    void run();
    // The same settling with nobody asked: every handler whose state is still there is told it was
    // skipped, as if an earlier one had accepted.
    void passOver();

    std::size_t size() const { return handlers.size(); }

private:
    void settle(bool ask);

    PolymorphicBuffer<FsmPrioritizedEventHandler> handlers;
    std::vector<FsmPrioritizedEventHandler*> sortList;
};
