/*
 * Detaches a listener from every hook that still points at it, leaving those hooks dead.
 */
#include "engine/core/Callback.h"

CallbackBase::~CallbackBase()
{
    disconnectAll();
}

void CallbackBase::disconnectAll()
{
    while (!hooks.empty())
    {
        CallbackHook& hook = hooks.front();
        hooks.pop_front();
        hook.listener = nullptr;
    }
    hookRefCount = 0;
}
