#pragma once

#include "game/fsm/DeferredEvent.h"
#include "game/fsm/PolymorphicBuffer.h"

#include <memory>

// The two deferred-event buffers: one receives new events while the other is being delivered, so
// an event deferred during a delivery waits for the next one.
class DeferredEventQueue
{
public:
    template <class E>
    void post(const E& event)
    {
        buffers[current].append(std::make_unique<DeferredEventTyped<E>>(event));
    }

    // Makes the other buffer current, then processes every event of the previous one in the order of
    // deferral and destroys them.
    void flush(FsmEventProcessor& processor);

    // Events waiting for the next delivery.
    std::size_t pending() const { return buffers[current].size(); }
    // The waiting event at that position (0 is delivered first).
    const boost::statechart::event_base& pendingEvent(std::size_t index) const { return buffers[current][index].kept(); }

private:
    PolymorphicBuffer<DeferredEvent> buffers[2];
    unsigned current = 0;
};
