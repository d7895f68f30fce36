#pragma once

#include "game/minigames/ouiji_board/OuijiBoardEvents.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <string>

class SceneObject2d;

namespace FsmStates
{
namespace OuijiBoardStates
{
struct Control;
}

// The ouija board: the player sends the planchette from symbol to symbol and so spells the configured
// phrase; a wrong letter is rejected, the whole phrase opens the board, and a click on the opened
// board takes its reward and leaves. The frame's top state with the on-enter hint, the opening as its
// skip and cheat, the finish that leaves at once, and a way out by "exit" that forgets the letters.
struct MinigameOuijiBoard
    : MinigameTopState<MinigameOuijiBoard, OuijiBoardStates::Control,
                       Gamecore::Minigames::Puzzles::OuijiBoard::Minigame, OuijiBoardEvents::Finish,
                       OuijiBoardEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::OuijiBoard::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();

    explicit MinigameOuijiBoard(my_context context);

    using MinigameTopState::react;
    // The frame's finish, then the way out: the reward ends the visit.
    sc::result react(const OuijiBoardEvents::Finish& event);
    // Leaving before the reward forgets the letters spelled; then the frame's return.
    sc::result react(const FsmEvents::ExitMinigame& event);

    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    // A fresh visit: not busy, the planchette sent nowhere yet, and the hint and its bubble while the
    // board is closed.
    void prepareScene();
    // The board opens by itself: no sound at the finish.
    void finishEffects() {}
    // The skip and the cheat open the board now.
    bool cheatSolve() { return openBoardNow(); }

    // Opens a closed board: the finish sound, `opened`, the message that it lies open, and Control
    // rebuilt. False, with nothing done, when the board is open already.
    bool openBoardNow();
    // The board as it is once opened: its empty back, without the words, the planchette and the
    // symbols, and no skip meter.
    void showOpenedBoard();
    // The message that the board lies open and its empty board is to be clicked.
    void sayOpened() const;

    // The object of that id in the scene's name table; null when the layout lacks it.
    SceneObject2d* objectById(std::uint32_t id) const;
    // The alphabet's letter of a symbol id; none for ids that are no symbol with a letter.
    boost::optional<char> letterOf(std::uint32_t id) const;

    // The scene-object id the planchette was last sent to; none at entry.
    boost::optional<std::uint32_t> planchetteTarget;
    // The configuration's alphabet, lower-cased: letter k belongs to symbol k.
    std::string alphabet;
};

namespace OuijiBoardStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on a word or a symbol of the closed board is heard at once, a click on the
// opened board's back takes the reward.
struct Control : MinigameControl<Control, MinigameOuijiBoard, ControlStates::Init, OuijiBoardEvents::IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
};

namespace ControlStates
{
// Shows the board as the record has it, once the record and both files were read: opened, or closed
// with the wrong letter cut off and the letters spelled so far lit. Then it goes on to play, to the
// opening or to the opened board; otherwise it stays, holding back the inventory clicks.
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
