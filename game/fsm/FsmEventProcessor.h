#pragma once

namespace boost
{
namespace statechart
{
class event_base;
}
}

// Something that processes an event at once: hands it to the active states and then drains the
// machine's queue of posted events before it returns.
class FsmEventProcessor
{
public:
    virtual void processEvent(const boost::statechart::event_base& event) = 0;

protected:
    ~FsmEventProcessor() = default;
};
