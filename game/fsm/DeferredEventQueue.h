#pragma once

#include "game/fsm/DeferredEvent.h"
#include "game/fsm/PolymorphicBuffer.h"

#include <memory>
#include <vector>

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
    // Copies of the waiting events of type E, in the order of deferral.
    template <class E>
    std::vector<E> pendingOf() const
    {
        std::vector<E> found;
        const PolymorphicBuffer<DeferredEvent>& waiting = buffers[current];
        for (std::size_t i = 0; i < waiting.size(); ++i)
            if (const auto* typed = dynamic_cast<const DeferredEventTyped<E>*>(&waiting[i]))
                found.push_back(typed->get());
        return found;
    }

private:
    PolymorphicBuffer<DeferredEvent> buffers[2];
    unsigned current = 0;
};
