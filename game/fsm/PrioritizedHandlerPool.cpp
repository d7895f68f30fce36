#include "game/fsm/PrioritizedHandlerPool.h"

#include <algorithm>

namespace
{
const StateLiveness& handedOn()
{
    static const StateLiveness always;
    return always;
}
}

std::weak_ptr<const void> PrioritizedHandlerPool::run()
{
    return walk(true);
}

void PrioritizedHandlerPool::passOver()
{
    walk(false);
}

std::weak_ptr<const void> PrioritizedHandlerPool::walk(bool ask)
{
    if (handlers.empty())
        return {};

    // Work on a batch of our own: a handler may process further input at once, which registers and
    // settles handlers of its own through this pool.
    PolymorphicBuffer<FsmPrioritizedEventHandler> batch;
    batch.swap(handlers);
    std::vector<FsmPrioritizedEventHandler*> order;
    order.swap(sortList);
    order.clear();
    for (std::size_t i = 0; i < batch.size(); ++i)
        order.push_back(&batch[i]);
    std::stable_sort(order.begin(), order.end(),
                     [](const FsmPrioritizedEventHandler* a, const FsmPrioritizedEventHandler* b)
                     { return a->priority < b->priority; });

    bool consumed = !ask;
    bool accepted = false;
    std::weak_ptr<const void> taker;
    for (FsmPrioritizedEventHandler* handler : order)
    {
        if (!handler->ownerAlive())
            continue;
        if (!consumed)
        {
            consumed = handler->handle();
            if (consumed)
            {
                accepted = true;
                taker = handler->ownerWatch();
            }
        }
        else
            handler->skipped();
    }

    // A taker that left while handling the input handed it on to the state that followed it (a lifted
    // piece, a stroke begun): the screen goes on, which a watch that never expires stands for. Without
    // a taker, the first state asked that is still there stands for the screen the input came to.
    if (accepted && taker.expired())
        taker = handedOn().watch();
    else if (!accepted)
        for (FsmPrioritizedEventHandler* handler : order)
            if (handler->ownerAlive())
            {
                taker = handler->ownerWatch();
                break;
            }

    order.clear();
    sortList.swap(order);
    handlers.clear();
    batch.clear();
    handlers.swap(batch); // keep the larger storage for the next input
    return taker;
}
