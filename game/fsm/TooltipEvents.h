#pragma once

#include <boost/statechart/event.hpp>

// Events of the tooltip's own small machine.
namespace TooltipEvents
{
namespace sc = boost::statechart;

struct SetTooltip : sc::event<SetTooltip> {};
struct RemoveTooltip : sc::event<RemoveTooltip> {};

struct Update : sc::event<Update>
{
    explicit Update(double seconds) : seconds(seconds) {}
    double seconds;
};
}
