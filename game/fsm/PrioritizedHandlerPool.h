#pragma once

#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/PolymorphicBuffer.h"

#include <memory>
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
    // Returns a watch on what stands for the screen of the input: the state whose handler accepted; one
    // that never expires when that state left while handling it (it handed the input on); else the
    // first state asked that is still there; an empty watch when there is none.
    std::weak_ptr<const void> run();
    // The same walk with no handler asked: every live one is told it was skipped.
    void passOver();

    std::size_t size() const { return handlers.size(); }

private:
    std::weak_ptr<const void> walk(bool ask);

    PolymorphicBuffer<FsmPrioritizedEventHandler> handlers;
    std::vector<FsmPrioritizedEventHandler*> sortList;
};
