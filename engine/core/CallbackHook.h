#pragma once

#include <boost/intrusive/list.hpp>

class CallbackBase;

// One connection between a listener list and a listener. It sits in both sides' lists; when the
// listener dies first the hook stays behind as a dead hook (null listener) until its list frees it.
// A hook that holds a reference keeps its listener alive: the last such hook deletes it.
class CallbackHook
{
public:
    typedef boost::intrusive::list_member_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>> Link;

    CallbackHook(CallbackBase* listener, bool holdsReference);
    ~CallbackHook();
    CallbackHook(const CallbackHook&) = delete;
    CallbackHook& operator=(const CallbackHook&) = delete;

    CallbackBase* listener;
    bool holdsReference;
    Link systemLink;
    Link listenerLink;
};

// The hooks of one listener list, in connection order.
typedef boost::intrusive::list<CallbackHook,
    boost::intrusive::member_hook<CallbackHook, CallbackHook::Link, &CallbackHook::systemLink>,
    boost::intrusive::constant_time_size<false>>
    CallbackHookSystemList;

// The hooks that point at one listener.
typedef boost::intrusive::list<CallbackHook,
    boost::intrusive::member_hook<CallbackHook, CallbackHook::Link, &CallbackHook::listenerLink>,
    boost::intrusive::constant_time_size<false>>
    CallbackHookListenerList;
