#pragma once

#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"
#include "platform/math/Vector3.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

class SceneObject2d;

namespace FsmStates
{
namespace SortApothecaryItemsStates
{
namespace ControlStates
{
// Nothing selected: while a shelf is empty only the missing items can be placed (an inventory object
// that is one goes to ApplyItemToShelf); then a click selects an item that is not at home. After the
// solving a click on a reward takes it into the inventory.
struct SelectFirst : sc::state<SelectFirst, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::ItemClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::ShelfClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::IdleClick>>
        reactions;

    // An unfitting object was taken here: its drop on a shelf tells so at the next entry.
    static bool wrongApplyPending;
    // That object was a drug that looks like a missing one.
    static bool wrongDrugApplied;

    explicit SelectFirst(my_context context);

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const SortApothecaryItemsEvents::ItemClicked& event);
    sc::result react(const SortApothecaryItemsEvents::ShelfClicked& event);
    sc::result react(const SortApothecaryItemsEvents::IdleClick& event);
};

// One item selected, shown with the selection effect: a second item or an empty shelf swaps with it,
// the same item again lets it go.
struct SelectSecond : sc::state<SelectSecond, Control>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::ItemClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::ShelfClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::IdleClick>>
        reactions;

    // The selected item; the value outlives the state, so that a return from UselessApply selects it
    // again.
    static std::uint32_t firstItem;
    static bool firstItemSet;

    explicit SelectSecond(my_context context);
    ~SelectSecond();

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const SortApothecaryItemsEvents::ItemClicked& event);
    sc::result react(const SortApothecaryItemsEvents::ShelfClicked& event);
    sc::result react(const SortApothecaryItemsEvents::IdleClick& event);

private:
    sc::result swapWith(std::uint32_t shelf);

    std::uint32_t item;
};

// Two shelves exchange their items in the record at once: both fade out where they stand and fade in on
// the other shelf, the minigame busy meanwhile. The swap that brings the last item home solves the puzzle
// once its fade is over.
struct FxSwapItems : sc::state<FxSwapItems, Control>, AnimationFxCallback
{
    struct EventEnd : sc::event<EventEnd> {};

    typedef sc::custom_reaction<EventEnd> reactions;

    // The shelves to swap; A holds an item, B an item or nothing.
    static boost::optional<std::uint32_t> swapShelfA;
    static boost::optional<std::uint32_t> swapShelfB;

    explicit FxSwapItems(my_context context);
    ~FxSwapItems() override;
    // The correct-place or the plain swap sound.
    void exit();

    sc::result react(const EventEnd& event);

    // One half of the swap is over.
    void finished(AnimationFx* effect) override;

    bool isFadingOut() const { return fadingOut; }

private:
    // Plays the fade on the swapped items; the last started reports its end.
    void fade(bool out);

    MinigameSortApothecaryItems& top;
    Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame& data;
    std::uint32_t shelfA = 0;
    std::uint32_t shelfB = 0;
    bool fadingOut = true;
    bool landedInPlace = false;
    bool ended = false;
    SceneObject2d* itemA = nullptr;
    SceneObject2d* itemB = nullptr;
    Math::Vector3 positionA;
    Math::Vector3 positionB;
    // The half of the swap's fade that plays.
    boost::intrusive_ptr<AnimationSet<SceneNode>> fading;
};

// A missing item taken from the inventory hangs on the cursor: a click on an empty shelf puts it there.
struct ApplyItemToShelf : sc::state<ApplyItemToShelf, Control>
{
    typedef mpl::list<sc::custom_reaction<SortApothecaryItemsEvents::ShelfClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::ItemClicked>,
                      sc::custom_reaction<SortApothecaryItemsEvents::IdleClick>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    // The item the object is.
    static boost::optional<std::uint32_t> appliedItem;

    explicit ApplyItemToShelf(my_context context);
    ~ApplyItemToShelf();
    // The object goes back to the cursor's normal state.
    void exit();

    sc::result react(const SortApothecaryItemsEvents::ShelfClicked& event);
    sc::result react(const SortApothecaryItemsEvents::ItemClicked& event);
    sc::result react(const SortApothecaryItemsEvents::IdleClick& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);

    const boost::optional<std::uint32_t>& getItem() const { return item; }

private:
    boost::optional<std::uint32_t> item;
};
}
}
}
