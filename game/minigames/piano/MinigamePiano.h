#pragma once

#include "game/minigames/piano/PianoEvents.h"
#include "game/minigames/piano/PianoRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "engine/core/Name.h"
#include "game/fsm/FsmEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>

class SceneObject2d;
namespace Gamecore
{
struct InventoryObject;
}

namespace FsmStates
{
namespace PianoPuzzleStates
{
struct Control;
}

// The piano: it plays a round of its melody, the player repeats it key by key, and every repeated round
// shows its sheet of notes; after the last round the whole tune plays once more, the lid opens and the
// reward lying inside can be taken once. The frame's top state without a finish: the reward click takes
// its place, the lid's opening is the piano's own reaction, the skip meter is shown by the idle piano
// while it is unsolved, and the skip and cheat open the lid.
struct MinigamePiano
    : MinigameTopState<MinigamePiano, PianoPuzzleStates::Control, Gamecore::Minigames::Puzzles::Piano::Minigame,
                       PianoPuzzleEvents::RewardClicked, PianoPuzzleEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::Piano::Minigame Record;

    typedef mpl::list<sc::custom_reaction<FsmEvents::ExitMinigame>, sc::custom_reaction<PianoPuzzleEvents::Open>,
                      sc::custom_reaction<PianoPuzzleEvents::RewardClicked>,
                      sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // The sound of key index k is this pattern with k + 1; a wrong key sounds the error.
    static const char* const keySoundPattern;
    static const char* const errorSound;
    static const char* const lidSound;
    static const char* const openedHint;
    // Said as a round short of the last is repeated: without sound its sheet alone reads as the end.
    static const char* const nextTuneHint;
    static const char* const rewardSound;

    explicit MinigamePiano(my_context context);

    using MinigameTopState::react;
    // The lid opens: faded in with the reward, its sound and one burst of sparks.
    sc::result react(const PianoPuzzleEvents::Open& event);
    // The reward goes into the inventory, once.
    sc::result react(const PianoPuzzleEvents::RewardClicked& event);

    // "auto_play_timeout" and "reward", both required.
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config);
    // A solved piano shows its open lid, and its reward until it is taken.
    void prepareScene();
    // The saved meter goes to the HUD at every entry; the idle piano shows or hides it.
    void offerSkipMeter();
    // Opens the lid of an unsolved piano whose record and files were read: every round counts as
    // repeated, then the lid opens and Control starts over. False, with nothing done, otherwise.
    bool cheatSolve();

    // The lid's opening (the reaction to Open).
    void openLid();
    // The record and both files were read.
    bool everythingLoaded() const;
    // The object of that id in the scene's name table; null when the layout lacks it.
    SceneObject2d* objectById(std::uint32_t id) const;
    // Lights key index k (alpha 1) or puts it out (alpha 0); nothing for a key the layout lacks.
    void lightKey(std::uint32_t key, bool on) const;
    // The resource name of the sound of key index k.
    static std::string keySound(std::uint32_t key);

    // Seconds an idle piano waits before it plays the current round by itself; 0 until read.
    double autoPlayTimeout = 0.0;
    // The inventory object the reward gives; unset until read.
    boost::optional<Name<Gamecore::InventoryObject>> rewardItem;
};

namespace PianoPuzzleStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on a key of the unsolved piano is heard as that key, a click on the reward
// of the open piano takes it. Clicks leave a hint bubble alone, clicks on nothing are not heard, and a
// press made before the piano got busy is forgotten.
struct Control : MinigameControl<Control, MinigamePiano, ControlStates::Init, void>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    bool keepsHintOnRelease() const { return true; }
    bool busyForgetsPress() const { return true; }
    void postIdleClick() {}
};

namespace ControlStates
{
// Waits for a read record, configuration and layout, then goes on to Idle at the next delivery;
// otherwise it stays, holding back the inventory clicks, and the piano can only be left.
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
