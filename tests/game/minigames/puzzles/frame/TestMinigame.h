#pragma once

// A minigame that only the tests know, built on the frame as every minigame of the game is: a
// background, a lever that finishes it, a box, "exit" and a decoration that its table does not name.
// Its files are under tests/data/game/minigame_frame, mounted over the sample game.

#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/minigames/MinigameRecord.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/puzzles/frame/NameIndexTable.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <boost/mpl/list.hpp>
#include <boost/mpl/push_front.hpp>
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
// The sound a click on the box plays has ended.
struct BoxSoundEnded : sc::event<BoxSoundEnded> {};

// Ids: 0 background, 1 lever, 2 box, 3 exit.
extern const std::array<Name<SceneNode>, 4> sceneNames;
extern const NameIndexTable nameTable;

// The record the test owns; the game data has none for this minigame. Beside the frame's fields it
// holds what the tests set to change the minigame's steps and what those steps counted.
class Record : public Gamecore::Minigames::MinigameRecord
{
public:
    bool readerThrows = false;
    bool keepsHint = false;
    bool exitBlocked = false;
    int boxSoundsEnded = 0;
    int rightButtonEvents = 0;
    int rightClicks = 0;
    int pointerMoves = 0;
    int frameSteps = 0;
    int afterFinishSteps = 0;
    int reinits = 0;
    int hintRemovals = 0;
};
extern Record* liveRecord;

// The sound a click on the box plays.
extern const char* const boxSound;

struct Control;
struct Init;
struct Idle;

struct Minigame : FsmStates::MinigameTopState<Minigame, Control, Record, Finish, Reinit>
{
    // The frame's reactions, and before them a count of the requests to end the hint on their way to
    // the scenario.
    typedef mpl::push_front<MinigameTopState::reactions, sc::custom_reaction<ScenarioEvents::RemoveHint>>::type
        reactions;
    using MinigameTopState::react;
    sc::result react(const ScenarioEvents::RemoveHint&)
    {
        ++data->hintRemovals;
        return forward_event();
    }

    static FsmStates::MinigameReturnTarget returnTarget;
    static const FsmStates::MinigameSettings settings;
    static Record* findRecord() { return liveRecord; }

    explicit Minigame(my_context context) : MinigameTopState(context, settings) { enter(); }

    // Skipping needs the candle to have been taken.
    bool isSkipAllowed() const
    {
        return gameData && gameData->inventory && gameData->inventory->wasTaken(Name<Gamecore::InventoryObject>("candle"));
    }
    // A reader of its own that fails with a plain standard exception when the test asks for it.
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    void frameStep(double) { ++data->frameSteps; }
    void afterFinish() { ++data->afterFinishSteps; }
};

struct Control : FsmStates::MinigameControl<Control, Minigame, Init, IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable() { return TestFrame::nameTable; }
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;

    bool keepsHintOnRelease() const { return data.keepsHint; }
    bool mayExitNow() const { return !data.exitBlocked; }
    void onRightButton(const FsmEvents::MouseEvent&) { ++data.rightButtonEvents; }
    void onRightClick() { ++data.rightClicks; }
    void onPointerMove(const FsmEvents::MouseEvent&) { ++data.pointerMoves; }
    void onReinit() { ++data.reinits; }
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
    typedef mpl::list<sc::custom_reaction<LeverClicked>, sc::custom_reaction<BoxClicked>,
                      sc::custom_reaction<BoxSoundEnded>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>>
        reactions;

    sc::result react(const LeverClicked&);
    // The box plays its sound; its end is counted.
    sc::result react(const BoxClicked&);
    sc::result react(const BoxSoundEnded&);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
};
}
