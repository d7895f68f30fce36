#pragma once

#include "engine/core/CallbackHook.h"

// The listener side of callback lists, independent of the listener interface.
class CallbackBase
{
public:
    virtual ~CallbackBase();
    CallbackBase(const CallbackBase&) = delete;
    CallbackBase& operator=(const CallbackBase&) = delete;

    // Leaves every list: the hooks turn dead and are freed by their lists later.
    void disconnectAll();

protected:
    CallbackBase() = default;

private:
    friend class CallbackHook;
    friend class CallbackSystemBase;

    int hookRefCount = 0;
    CallbackHookListenerList hooks;
};

// The base of every listener that implements interface T (T derives from Callback<T>).
template <class T>
class Callback : public CallbackBase
{
protected:
    Callback() = default;
};
