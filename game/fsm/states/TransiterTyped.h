#pragma once

#include <boost/statechart/result.hpp>

namespace FsmStates
{
// A way out of state From kept for later: the state that enters From stores one in a slot, and From
// leaves through it without naming where it goes.
template <class From>
struct Transiter
{
    virtual ~Transiter() = default;
    virtual boost::statechart::result transit(From& state) const = 0;
};

// The way from From to To.
template <class From, class To>
struct TransiterTyped : Transiter<From>
{
    boost::statechart::result transit(From& state) const override { return state.template transit<To>(); }
};
}
