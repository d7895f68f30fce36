#include "engine/core/CallbackSystem.h"

#include <iterator>

CallbackSystemBase::~CallbackSystemBase()
{
    // Unlink first: deleting an owned listener may run code that looks at this list.
    while (!hooks.empty())
    {
        CallbackHook* hook = &hooks.front();
        hooks.pop_front();
        delete hook;
    }
}

std::size_t CallbackSystemBase::listenerCount() const
{
    std::size_t count = 0;
    for (const CallbackHook& hook : hooks)
        if (hook.listener)
            ++count;
    return count;
}

CallbackHook* CallbackSystemBase::connectListener(CallbackBase* listener, bool holdsReference)
{
    // The list owns its hooks: it frees them in a walk once dead, or when it is destroyed. A list that
    // is seldom walked (a device's lost and reset notices) would keep the hook of every listener that
    // ever joined it, so the dead ones also go whenever the list has doubled since the last sweep.
    if (callDepth == 0 && hookTotal >= 2 * hooksAfterSweep + 64)
        sweep();
    CallbackHook* hook = new CallbackHook(listener, holdsReference);
    hooks.push_back(*hook);
    ++hookTotal;
    return hook;
}

void CallbackSystemBase::sweep()
{
    auto it = hooks.begin();
    while (it != hooks.end())
    {
        CallbackHook& hook = *it;
        ++it;
        if (!hook.listener)
            freeHook(hook);
    }
    hooksAfterSweep = hookTotal;
}

std::size_t CallbackSystemBase::hookCount() const
{
    return static_cast<std::size_t>(std::distance(hooks.begin(), hooks.end()));
}
