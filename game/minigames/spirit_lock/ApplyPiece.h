#pragma once

#include "game/minigames/spirit_lock/MinigameSpiritLock.h"

#include "engine/core/Name.h"
#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace SpiritLockStates
{
namespace ControlStates
{
// A piece of the lock on the cursor: its own slot takes it, with a sparkle; another slot says it is the
// wrong piece and keeps it on the cursor; a click elsewhere, on the HUD or on another inventory object
// puts it back.
struct ApplyPiece : sc::state<ApplyPiece, Control>
{
    typedef mpl::list<sc::custom_reaction<SpiritLockEvents::EmptyPieceSlotClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<SpiritLockEvents::IdleClick>>
        reactions;

    static const char* const pieceAddedSound;
    // The piece the next entry takes; emptied when that state goes.
    static boost::optional<Name<Gamecore::InventoryObject>> nextPiece;
    static void clearSlots() { nextPiece = boost::none; }

    explicit ApplyPiece(my_context context);
    ~ApplyPiece();
    // Left by a transition: the piece leaves the cursor.
    void exit();

    sc::result react(const SpiritLockEvents::EmptyPieceSlotClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const SpiritLockEvents::IdleClick& event);

private:
    MinigameSpiritLock& top;
    boost::optional<Name<Gamecore::InventoryObject>> piece;
    boost::optional<std::uint32_t> index;
    bool applied = false;
};
}
}
}
