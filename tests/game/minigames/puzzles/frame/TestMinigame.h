#pragma once

// A minigame that only the tests know, built on the frame as every minigame of the game is: a
// background, a lever that finishes it, a box, "exit" and a decoration that its table does not name.
// Its files are under tests/data/game/minigame_frame, mounted over the sample game.

#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/minigames/MinigameRecord.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <array>
#include <cstdint>

namespace TestFrame
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

struct Finish : sc::event<Finish> {};
struct Reinit : sc::event<Reinit> {};
struct IdleClick : sc::event<IdleClick> {};
struct LeverClicked : sc::event<LeverClicked> {};
struct BoxClicked : sc::event<BoxClicked> {};

// Ids: 0 background, 1 lever, 2 box, 3 exit.
extern const std::array<Name<SceneNode>, 4> sceneNames;
extern const NameIndexTable nameTable;

// The record the test owns; the game data has none for this minigame.
class Record : public Gamecore::Minigames::MinigameRecord {};
extern Record* liveRecord;

struct Control;
struct Init;
struct Idle;

struct Minigame : FsmStates::MinigameTopState<Minigame, Control, Record, Finish, Reinit>
{
    static FsmStates::MinigameReturnTarget returnTarget;
    static const FsmStates::MinigameSettings settings;
    static Record* findRecord() { return liveRecord; }

    explicit Minigame(my_context context) : MinigameTopState(context, settings) { enter(); }

    // Skipping needs the candle to have been taken.
    bool isSkipAllowed() const
    {
        return gameData && gameData->inventory && gameData->inventory->wasTaken(Name<Gamecore::InventoryObject>("candle"));
    }
};

struct Control : FsmStates::MinigameControl<Control, Minigame, Init, IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable() { return TestFrame::nameTable; }
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
};

// Rebuilds nothing (the scene is the layout) but waits for both files, as every Init does.
struct Init : sc::state<Init, Control>
{
    struct EventContinue : sc::event<EventContinue> {};
    typedef mpl::list<sc::transition<EventContinue, Idle>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    explicit Init(my_context context);
};

struct Idle : sc::simple_state<Idle, Control>
{
    typedef mpl::list<sc::custom_reaction<LeverClicked>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    sc::result react(const LeverClicked&);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};
}
