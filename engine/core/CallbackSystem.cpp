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
    // The list owns its hooks: it frees them in a walk once dead, or when it is destroyed.
    CallbackHook* hook = new CallbackHook(listener, holdsReference);
    hooks.push_back(*hook);
    return hook;
}

std::size_t CallbackSystemBase::hookCount() const
{
    return static_cast<std::size_t>(std::distance(hooks.begin(), hooks.end()));
}
