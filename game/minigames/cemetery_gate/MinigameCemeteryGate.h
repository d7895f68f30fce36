#pragma once

#include "game/minigames/cemetery_gate/CemeteryGateEvents.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "engine/anim/AnimationSet.h"
#include "game/fsm/FsmEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class SceneNode;
class SceneObject2d;
class SceneText;

namespace FsmStates
{
namespace CemeteryGateStates
{
struct Control;
}

// The cemetery gate: a row of letter blocks, each turned on to its next letter by a click, to be turned
// until they spell the configured phrase. A block that shows its phrase letter is locked. The frame's
// top state with the letters drawn on the blocks, the turn's animation set, and the skip and cheat
// that put every block on its phrase letter.
struct MinigameCemeteryGate
    : MinigameTopState<MinigameCemeteryGate, CemeteryGateStates::Control,
                       Gamecore::Minigames::Puzzles::CemeteryGate::Minigame, CemeteryGateEvents::Finish,
                       CemeteryGateEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::CemeteryGate::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // The picture of a block that shows its phrase letter.
    static const char* const lockedPicture;
    // The turn's animation set.
    static const char* const turnAnimation;

    explicit MinigameCemeteryGate(my_context context);

    // A fresh visit: not busy, the turn's effect off, the letters on the blocks, and an arrangement for
    // a record that has none.
    void prepareScene();
    // Every block on its phrase letter, then the finish and the rebuild, both in turn.
    bool cheatSolve();

    // The object of block i; null when the layout lacks it.
    SceneObject2d* blockObject(std::size_t i) const;
    SceneObject2d* effectObject() const;
    // Block i's letter, upper case, and the locked picture when it shows its phrase letter. Nothing
    // unless the record, the configuration and the layout were read.
    void showBlock(std::size_t i);
    // Block i's letter drawn or hidden.
    void setLetterVisible(std::size_t i, bool on);
    bool everythingLoaded() const;

    // One text per configured block, drawn on the block's object; empty when the layout failed.
    std::vector<SceneText*> letterTexts;
    boost::intrusive_ptr<AnimationSet<SceneNode>> turnSet;

private:
    // A text child on every block's object, in the record's font and colour, centred in the block.
    void buildLetterTexts();
};

namespace CemeteryGateStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on a configured block is heard as that block's click; on a solved puzzle
// it only clicks idly.
struct Control : MinigameControl<Control, MinigameCemeteryGate, ControlStates::Init, CemeteryGateEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<CemeteryGateEvents::Reinit, Control>,
                      sc::custom_reaction<CemeteryGateEvents::BlockClicked>>
        reactions;

    explicit Control(my_context context) : MinigameControl(context) {}

    using MinigameControl::react;
    // A block click the inner state left: the idle click.
    sc::result react(const CemeteryGateEvents::BlockClicked& event);

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    // Clicks here leave a hint bubble alone.
    bool keepsHintOnRelease() const { return true; }
};

namespace ControlStates
{
// Shows every block as the record has it once the record and both files were read, then goes on to
// play (a gate that shows its phrase unsolved finishes first); otherwise it stays, holding back the
// inventory clicks.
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
