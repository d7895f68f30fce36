#pragma once

#include <boost/statechart/event.hpp>

// The events of the skulls-obey wheel that more than one of its states hears; the events of one inner
// state are nested in it.
namespace SkullsObeyEvents
{
namespace sc = boost::statechart;

// A click on the wheel itself.
struct WheelClicked : sc::event<WheelClicked> {};
// A click on a configured skull (its index, counted from 0).
struct SkullClicked : sc::event<SkullClicked>
{
    explicit SkullClicked(unsigned index) : index(index) {}
    unsigned index;
};
// A click on the reward.
struct RewardClicked : sc::event<RewardClicked> {};
// A click on something of the scene that does nothing; no state takes it.
struct IdleClick : sc::event<IdleClick> {};
// The phrase was completed or the puzzle skipped: the lid opens.
struct Open : sc::event<Open> {};
// The reward was taken.
struct Finish : sc::event<Finish> {};
// The wheel is shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
