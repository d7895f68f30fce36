#pragma once

#include "game/fsm/StateLiveness.h"

#include <memory>
#include <utility>

// An input handler that a state registers while it reacts to an input or cursor event; after the
// event, the handlers are asked in ascending priority until one accepts.
class FsmPrioritizedEventHandler
{
public:
    FsmPrioritizedEventHandler(int priority, const StateLiveness& owner)
        : priority(priority), owner(owner.watch())
    {
    }
    virtual ~FsmPrioritizedEventHandler() = default;

    // True: the input is consumed and the remaining handlers are only told they were skipped.
    virtual bool handle() = 0;
    virtual void skipped() {}

    // False once the state that registered the handler has been destroyed.
    bool ownerAlive() const { return !owner.expired(); }

    int priority;

private:
    std::weak_ptr<const void> owner;
};

// The skip action of handlers that do nothing when they are passed over.
struct NoSkipAction
{
    void operator()() const {}
};

// A handler built from two function objects: HandleFn returns bool, SkipFn returns nothing. They
// usually bind a member of the registering state and a copy of the input event.
template <class HandleFn, class SkipFn = NoSkipAction>
class FsmPrioritizedEventHandlerTyped : public FsmPrioritizedEventHandler
{
public:
    FsmPrioritizedEventHandlerTyped(int priority, const StateLiveness& owner, HandleFn handleFn,
                                    SkipFn skipFn = SkipFn())
        : FsmPrioritizedEventHandler(priority, owner), handleFn(std::move(handleFn)),
          skipFn(std::move(skipFn))
    {
    }

    bool handle() override { return handleFn(); }
    void skipped() override { skipFn(); }

private:
    HandleFn handleFn;
    SkipFn skipFn;
};

template <class HandleFn, class SkipFn = NoSkipAction>
FsmPrioritizedEventHandlerTyped<HandleFn, SkipFn> makePrioritizedHandler(int priority,
                                                                         const StateLiveness& owner,
                                                                         HandleFn handleFn,
                                                                         SkipFn skipFn = SkipFn())
{
    return FsmPrioritizedEventHandlerTyped<HandleFn, SkipFn>(priority, owner, std::move(handleFn),
                                                             std::move(skipFn));
}
