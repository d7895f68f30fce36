#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the piano that more than one of its states hears; the events of one inner state are
// nested in it. The piano has no finish event: taking the reward ends it.
namespace PianoPuzzleEvents
{
namespace sc = boost::statechart;

// A click on a key of the unsolved piano (its key index, counted from 0).
struct PianoKeyPressed : sc::event<PianoKeyPressed>
{
    explicit PianoKeyPressed(std::uint32_t key) : key(key) {}
    std::uint32_t key;
};
// The sound of a key has ended.
struct PianoKeyReleased : sc::event<PianoKeyReleased>
{
    explicit PianoKeyReleased(std::uint32_t key) : key(key) {}
    std::uint32_t key;
};
// A click on the reward lying in the open piano.
struct RewardClicked : sc::event<RewardClicked> {};
// The lid opens.
struct Open : sc::event<Open> {};
// The piano is rebuilt from the record.
struct Reinit : sc::event<Reinit> {};
}
