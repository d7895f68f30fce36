#pragma once

#include "engine/core/Callback.h"

#include <cstddef>
#include <utility>

// The default tag; a class that holds several lists of the same interface gives each its own tag.
struct CallbackSystemDefaultTag
{
};

// The list side of callback lists, independent of the listener interface. Either side may die at any
// time: a walk skips hooks whose listener is gone and frees them; a listener that joins during a walk
// is reached in that same walk. Main thread only. A list must not be destroyed by its own walk.
class CallbackSystemBase
{
public:
    CallbackSystemBase(const CallbackSystemBase&) = delete;
    CallbackSystemBase& operator=(const CallbackSystemBase&) = delete;

    // Listeners still alive, in connection order.
    std::size_t listenerCount() const;
    // Hooks in the list, including dead ones not yet freed.
    std::size_t hookCount() const;
    bool inCall() const { return callDepth > 0; }

protected:
    CallbackSystemBase() = default;
    // Frees every hook; listeners owned through holding hooks lose that reference.
    ~CallbackSystemBase();

    CallbackHook* connectListener(CallbackBase* listener, bool holdsReference);

    // Calls invoke(listener) for every live listener in list order.
    template <class F>
    void walk(F&& invoke)
    {
        DepthGuard guard(callDepth);
        auto it = hooks.begin();
        while (it != hooks.end())
        {
            CallbackHook& hook = *it;
            if (!hook.listener)
            {
                ++it;
                // A walk nested inside another walk of this list leaves dead hooks alone: the outer walk
                // may be standing on one of them.
                if (callDepth == 1)
                    freeHook(hook);
                continue;
            }
            invoke(*hook.listener);
            // The hook cannot have been freed meanwhile: only the outermost walk frees hooks.
            ++it;
        }
    }

private:
    void freeHook(CallbackHook& hook)
    {
        delete &hook;
        --hookTotal;
    }
    // Frees the dead hooks; outside walks only.
    void sweep();

    struct DepthGuard
    {
        explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
        ~DepthGuard() { --depth; }
        int& depth;
    };

    CallbackHookSystemList hooks;
    int callDepth = 0;
    // Hooks in the list, and how many were left by the last sweep.
    std::size_t hookTotal = 0;
    std::size_t hooksAfterSweep = 0;
};

// A list of listeners that implement interface T.
template <class T, class Tag = CallbackSystemDefaultTag>
class CallbackSystem : public CallbackSystemBase
{
public:
    CallbackSystem() = default;

    // Appends the listener; with holdsReference the list owns it (it lives at least as long as the hook).
    CallbackHook* connect(Callback<T>* listener, bool holdsReference = false)
    {
        return connectListener(listener, holdsReference);
    }

    // f(T&) for every listener.
    template <class F>
    void call0(F&& f)
    {
        walk([&](CallbackBase& listener) { f(cast(listener)); });
    }

    // Invokes the member function with the same arguments on every listener.
    template <class R, class... Params, class... Args>
    void call(R (T::*method)(Params...), Args&&... args)
    {
        walk([&](CallbackBase& listener) { (cast(listener).*method)(args...); });
    }

    template <class M, class A>
    void call1(M method, A&& a) { call(method, std::forward<A>(a)); }
    template <class M, class A, class B>
    void call2(M method, A&& a, B&& b) { call(method, std::forward<A>(a), std::forward<B>(b)); }
    template <class M, class A, class B>
    void call2Bool(M method, A&& a, B&& b) { call(method, std::forward<A>(a), std::forward<B>(b)); }
    template <class M, class A, class B, class C>
    void call3(M method, A&& a, B&& b, C&& c) { call(method, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c)); }

    // The update-tree walk: every listener updates its own subtree.
    void callUpdate(double dt)
    {
        walk([&](CallbackBase& listener) { cast(listener).update(dt); });
    }

private:
    static T& cast(CallbackBase& listener) { return static_cast<T&>(static_cast<Callback<T>&>(listener)); }
};
