#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the hex bones minigame that more than one of its states hears; the events of one
// inner state are nested in it.
namespace HexBonesEvents
{
namespace sc = boost::statechart;

// A click on the sack.
struct SackClicked : sc::event<SackClicked> {};
// A click on a bone that lies on a wrong slot.
struct BoneClicked : sc::event<BoneClicked>
{
    explicit BoneClicked(std::uint32_t bone) : bone(bone) {}
    std::uint32_t bone;
};
// A click that no object of the minigame took.
struct IdleClick : sc::event<IdleClick> {};
// The letters spell the phrase, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The board is rebuilt from the record and the play starts over at Init.
struct Reinit : sc::event<Reinit> {};
}
