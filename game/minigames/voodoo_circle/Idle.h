#pragma once

#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <string>

namespace FsmStates
{
namespace VoodooCircleStates
{
namespace ControlStates
{
// The circle waits for the player: clicks on the garbage, the moss and the items lying in it clear the
// circle; the chalk draws once it is cleared; a spell item from the inventory is carried to its slot
// once the circle is drawn; any other object is held without use, and the next Idle tells why. Clicks
// without use are answered with the hint of the step that is due. Before the spell is known every
// click only says so.
struct Idle : sc::state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<VoodooCircleEvents::GarbageObjectClicked>,
                      sc::custom_reaction<VoodooCircleEvents::SpellItemClicked>,
                      sc::custom_reaction<VoodooCircleEvents::MossClicked>,
                      sc::custom_reaction<VoodooCircleEvents::SpellSlotClicked>,
                      sc::custom_reaction<VoodooCircleEvents::IdleClick>>
        reactions;

    static const char* const clickSound;
    static const char* const foundSound;
    // The text of "puzzles/voodoo_circle/hints/" followed by the hint's name.
    static std::string hint(const char* name);

    // Set when an object went to the useless apply: the next entry explains where it was released.
    static bool hintPending;
    static bool spellItemApplied;

    explicit Idle(my_context context);

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const VoodooCircleEvents::GarbageObjectClicked& event);
    sc::result react(const VoodooCircleEvents::SpellItemClicked& event);
    sc::result react(const VoodooCircleEvents::MossClicked& event);
    sc::result react(const VoodooCircleEvents::SpellSlotClicked& event);
    sc::result react(const VoodooCircleEvents::IdleClick& event);

    bool isSpellKnown() const { return spellKnown; }

    // Regular slots without item and, while the conduit is not placed, the central slot can be hit
    // exactly while an object is carried.
    static void setSlotsInteractive(MinigameVoodooCircle& top, bool carrying);

private:
    // The hint of the step that is due, shown at once.
    void showHint();
    // The hint for an object released at the useless apply's release point.
    void explainRelease();
    void checkCircleCleared();

    MinigameVoodooCircle& top;
    MinigameVoodooCircle::Record& data;
    bool spellKnown = false;
};
}
}
}
