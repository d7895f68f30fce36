#pragma once

#include <boost/statechart/event.hpp>

#include <cstdint>

// The events of the voodoo circle that more than one of its states hears; the events of one inner state
// are nested in it.
namespace VoodooCircleEvents
{
namespace sc = boost::statechart;

// A garbage object, before it was moved aside.
struct GarbageObjectClicked : sc::event<GarbageObjectClicked>
{
    explicit GarbageObjectClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A spell item lying in the circle.
struct SpellItemClicked : sc::event<SpellItemClicked>
{
    explicit SpellItemClicked(std::uint32_t index) : index(index) {}
    std::uint32_t index;
};
// A regular slot of the circle.
struct SpellSlotClicked : sc::event<SpellSlotClicked>
{
    explicit SpellSlotClicked(std::uint32_t slot) : slot(slot) {}
    std::uint32_t slot;
};
// The central slot, the conduit's.
struct ConduitSlotClicked : sc::event<ConduitSlotClicked> {};
struct MossClicked : sc::event<MossClicked> {};
// A click on something of the scene that does nothing.
struct IdleClick : sc::event<IdleClick> {};
// The spell is cast, or the puzzle was skipped.
struct Finish : sc::event<Finish> {};
// The circle is shown again from the record.
struct Reinit : sc::event<Reinit> {};
}
