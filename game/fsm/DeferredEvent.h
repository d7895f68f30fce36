#pragma once

#include "game/fsm/FsmEventProcessor.h"

// One event kept for the next delivery of deferred events.
class DeferredEvent
{
public:
    virtual ~DeferredEvent() = default;
    // Processes the kept copy at once; the copy stays alive until the delivery has finished.
    virtual void dispatch(FsmEventProcessor& processor) const = 0;
};

// Holds its own copy of an event of type E, so the sender's event may go away at once.
template <class E>
class DeferredEventTyped : public DeferredEvent
{
public:
    explicit DeferredEventTyped(const E& event) : event(event) {}
    void dispatch(FsmEventProcessor& processor) const override { processor.processEvent(event); }
    const E& get() const { return event; }

private:
    E event;
};
