#pragma once

#include "game/minigames/leeches/MinigameLeeches.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

namespace FsmStates
{
namespace LeechesPuzzleStates
{
namespace ControlStates
{
// A blood orange on the cursor: a click on a leech that is up takes the leech onto it; a click on
// nothing, on another object of the scene or of the HUD puts the orange back.
struct ApplyBloodOrange : sc::state<ApplyBloodOrange, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::LeechClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::BucketClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::IdleClick>>
        reactions;

    // The orange Idle hands over; emptied by the entry.
    static boost::optional<Name<Gamecore::InventoryObject>> offered;
    static void clearSlots() { offered = boost::none; }

    explicit ApplyBloodOrange(my_context context);
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const LeechesPuzzleEvents::LeechClicked& event);
    sc::result react(const LeechesPuzzleEvents::BucketClicked& event);
    sc::result react(const LeechesPuzzleEvents::IdleClick& event);

    const boost::optional<Name<Gamecore::InventoryObject>>& getOrange() const { return orange; }

private:
    boost::optional<Name<Gamecore::InventoryObject>> orange;
    bool toLeech = false;
};

// A leech on the orange: only the swamp takes it, using the orange up; every other click says so.
struct ApplyLeech : sc::state<ApplyLeech, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::SwampClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::LeechClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::BucketClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::TableClothClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::RollClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::IdleClick>>
        reactions;

    static const char* const thrownSound;

    // The orange and the leech ApplyBloodOrange hands over; emptied by the entry.
    static boost::optional<Name<Gamecore::InventoryObject>> carried;
    static boost::optional<std::uint32_t> taken;
    static void clearSlots()
    {
        carried = boost::none;
        taken = boost::none;
    }

    explicit ApplyLeech(my_context context);
    // The leech is free again unless it was thrown; the orange goes off the cursor.
    void exit();

    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const LeechesPuzzleEvents::SwampClicked& event);
    sc::result react(const LeechesPuzzleEvents::LeechClicked& event);
    sc::result react(const LeechesPuzzleEvents::BucketClicked& event);
    sc::result react(const LeechesPuzzleEvents::TableClothClicked& event);
    sc::result react(const LeechesPuzzleEvents::RollClicked& event);
    sc::result react(const LeechesPuzzleEvents::IdleClick& event);

    std::uint32_t getLeech() const { return leech; }

private:
    sc::result notThrownYet();
    sc::result clickIdly();

    MinigameLeeches& top;
    Control& control;
    boost::optional<Name<Gamecore::InventoryObject>> orange;
    std::uint32_t leech = 0;
};
}
}
}
