#pragma once

#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsEvents.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"

#include "game/fsm/FsmEvents.h"
#include "game/fsm/StateLiveness.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstdint>
#include <string>

class SceneObject2d;

namespace FsmStates
{
namespace SortApothecaryItemsStates
{
struct Control;
}

// The apothecary's cabinet: the missing items are brought from the inventory onto free shelves, then
// items are swapped in pairs until each stands on its own shelf, guided by a riddle sheet that a click
// enlarges; the rewards are then taken from their shelves. The frame's top state whose finish slot is
// the solving (every item home), with the taking of the last reward as a finish of its own.
struct MinigameSortApothecaryItems
    : MinigameTopState<MinigameSortApothecaryItems, SortApothecaryItemsStates::Control,
                       Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame, SortApothecaryItemsEvents::Solve,
                       SortApothecaryItemsEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame Record;

    // How an item shows: its picture, at home its in-place picture, the selection effect over it or
    // the reward effect behind it.
    enum class ItemDisplayMode
    {
        Normal,
        Selected,
        InPlace,
        Reward
    };

    typedef mpl::list<sc::custom_reaction<SortApothecaryItemsEvents::Solve>,
                      sc::custom_reaction<SortApothecaryItemsEvents::Finish>,
                      sc::custom_reaction<SortApothecaryItemsEvents::SheetClicked>,
                      sc::custom_reaction<FsmEvents::ExitMinigame>, sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    static const char* const riddleKey;

    explicit MinigameSortApothecaryItems(my_context context);

    using MinigameTopState::react;
    // Every item home: solved, the finish sound, "onSolve", the meter off; nothing leaves.
    sc::result react(const SortApothecaryItemsEvents::Solve& event);
    // The last reward taken: finished, "onFinish", the reason 0 unless set; nothing leaves.
    sc::result react(const SortApothecaryItemsEvents::Finish& event);
    sc::result react(const SortApothecaryItemsEvents::SheetClicked& event);

    // Every missing item has been taken at some time (true when none is missing).
    bool isSkipAllowed() const;
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    // Checks the layout for every object the cabinet uses and hangs the riddle on the enlarged sheet.
    void prepareScene();
    // Before the skip's or the cheat's solving: the carried missing items leave the inventory.
    void arrangeSolved();

    // Shows the item in that look; nothing for an item without its object.
    void setItemDisplayMode(ItemDisplayMode mode, std::uint32_t item);
    // The record and both files were read, and the layout holds what the cabinet needs.
    bool everythingLoaded() const;
    SceneObject2d* objectById(std::uint32_t id) const;

    std::string onSolveScript;
    bool zoomed = false;
    boost::optional<std::uint32_t> selectedFxItem;
    boost::optional<std::uint32_t> rewardFxItem;

private:
    // The sheet small or enlarged as `zoomed` says.
    void showSheet();
    void buildRiddleText();
};

namespace SortApothecaryItemsStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: it turns clicks on the cabinet into the minigame's events and chooses the cursor
// and the item's tooltip (handlers of priority 6); while the sheet is enlarged every click shrinks it.
struct Control : sc::state<Control, MinigameSortApothecaryItems::orthogonal<1>, ControlStates::Init>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<SortApothecaryItemsEvents::Reinit, Control>>
        reactions;

    static const int handlerPriority = 6;

    explicit Control(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

    // A left press reached the minigame and its release has not come yet.
    bool buttonPressed = false;

private:
    bool onMouse(const FsmEvents::MouseEvent& event);
    void onMousePassedOver(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);

    StateLiveness liveness;
    // The input kept during a swap comes back to onMouse.
    MinigameFrame::InputTaker keptInputTaker;
};

namespace ControlStates
{
// Draws the cabinet from the record once everything was read, then goes on to play (a cabinet with every
// item home solves first); otherwise it stays, holding back the inventory clicks.
struct Init : sc::state<Init, Control>
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context);

    sc::result react(const EventContinue& event);
};
}
}
}
