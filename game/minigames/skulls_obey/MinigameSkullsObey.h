#pragma once

#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/skulls_obey/SkullsObeyEvents.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"

#include "game/fsm/FsmEvents.h"
#include "platform/math/Vector3.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <vector>

class SceneObject2d;
class SceneNode;

namespace FsmStates
{
namespace SkullsObeyStates
{
struct Control;
}

// Skulls obey: a wheel of skulls, turned the shorter way to the skull clicked, which then speaks. The
// skulls chosen in the configured order complete the phrase, which opens the lid over the reward; a
// click on the reward finishes the puzzle. The frame's top state with the opening of the lid as its
// skip and cheat, and a finish that keeps the minigame open and shows the wheel again.
struct MinigameSkullsObey
    : MinigameTopState<MinigameSkullsObey, SkullsObeyStates::Control, Gamecore::Minigames::Puzzles::SkullsObey::Minigame,
                       SkullsObeyEvents::Finish, SkullsObeyEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::SkullsObey::Minigame Record;

    typedef mpl::list<sc::custom_reaction<SkullsObeyEvents::Finish>, sc::custom_reaction<SkullsObeyEvents::Open>,
                      sc::custom_reaction<FsmEvents::ExitMinigame>, sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    // Scene-object ids: positions in the name table.
    static constexpr std::uint32_t wheelId = 1;
    static constexpr std::uint32_t lidId = 2;
    static constexpr std::uint32_t rewardId = 3;
    static constexpr std::uint32_t eyesId = 4;
    static constexpr std::uint32_t firstSkullId = 5;

    static const char* const openLidSound;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();

    explicit MinigameSkullsObey(my_context context);

    using MinigameTopState::react;
    // The lid opens: `opened`, its sound and no more skip meter.
    sc::result react(const SkullsObeyEvents::Open& event);
    // The reward is taken: solved, the finish sound, the wheel shown again and "onFinish"; the minigame
    // stays open.
    sc::result react(const SkullsObeyEvents::Finish& event);

    // A fresh visit: not busy, the wheel at angle 0 with no skull entered, the skulls' home points, and a
    // layout without one of the objects the wheel needs counted as not read.
    void prepareScene();
    // The meter only while the lid is closed.
    void offerSkipMeter();
    // The skip and the cheat open the lid.
    bool cheatSolve() { return openBySkip(); }

    // Posts the opening and the rebuild; false, with nothing done, when the lid is open already.
    bool openBySkip();
    // The skulls' home points (their layout positions) and the wheel's centre, all at depth 0.
    void collectSkullOffsets();
    // Turns the wheel to the angle (radians, brought into [0, 2 pi)) and carries each skull round its
    // centre, the skulls at whole pixels. Nothing when the wheel stands there already.
    void setWheelAngle(double angle);
    // Appends the skull and keeps the longest tail of the entries that begins the sequence.
    void appendEnteredSkull(unsigned skull);
    // The entries are the whole sequence.
    bool isSequenceComplete() const;

    // Shows the text of the string-table key as the text message.
    void showHint(const char* key) const;

    // The object of that id in the scene's name table; null when the layout lacks it.
    SceneObject2d* objectById(std::uint32_t id) const;
    SceneObject2d* skullObject(unsigned skull) const { return objectById(firstSkullId + skull); }
    bool everythingLoaded() const { return data->loaded && configLoaded && layoutLoaded; }

    std::vector<Math::Vector3> skullHomes;
    Math::Vector3 wheelCentre;
    double wheelAngle = 0.0;
    std::vector<unsigned> enteredSkulls;
};

namespace SkullsObeyStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: clicks on the wheel, a skull or the reward become their events; the hint bubble
// stays whatever is clicked.
struct Control : MinigameControl<Control, MinigameSkullsObey, ControlStates::Init, SkullsObeyEvents::IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    bool keepsHintOnRelease() const { return true; }
};

namespace ControlStates
{
// Shows the wheel as the record has it once the record and both files were read: turned to the
// current skull, the lid and the eyes while closed, the reward until taken, and an opened wheel that
// no longer takes clicks. Then it goes on to play; otherwise it stays, holding back the inventory
// clicks.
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
