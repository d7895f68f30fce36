#include "engine/core/CallbackHook.h"

#include "engine/core/Callback.h"

CallbackHook::CallbackHook(CallbackBase* listener, bool holdsReference)
    : listener(listener), holdsReference(holdsReference)
{
    if (holdsReference)
        ++listener->hookRefCount;
    listener->hooks.push_back(*this);
}

CallbackHook::~CallbackHook()
{
    // Deleting the listener clears this hook's listener pointer and unlinks it from the listener's
    // list; the links unlink themselves from whatever list still holds them.
    if (holdsReference && listener && --listener->hookRefCount == 0)
        delete listener;
}
