#include "game/fsm/PrioritizedHandlerPool.h"

#include <algorithm>

void PrioritizedHandlerPool::run()
{
    settle(true);
}

void PrioritizedHandlerPool::passOver()
{
    settle(false);
}

void PrioritizedHandlerPool::settle(bool ask)
{
    if (handlers.empty())
        return;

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
    for (FsmPrioritizedEventHandler* handler : order)
    {
        if (!handler->ownerAlive())
            continue;
        if (!consumed)
            consumed = handler->handle();
        else
            handler->skipped();
    }

    order.clear();
    sortList.swap(order);
    handlers.clear();
    batch.clear();
    handlers.swap(batch); // keep the larger storage for the next input
}
