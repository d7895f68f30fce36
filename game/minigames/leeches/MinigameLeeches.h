#pragma once

#include "game/minigames/leeches/LeechesEvents.h"
#include "game/minigames/leeches/LeechesRecord.h"
#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"
#include "game/fsm/FsmEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SceneNode;
class SceneObject2d;

namespace FsmStates
{
namespace LeechesPuzzleStates
{
struct Control;
}

// The leeches: leeches come up on a tablecloth at random moments; the player takes each with a blood
// orange while it is up and throws it into the swamp. The last throw solves the puzzle, and a click on
// the tablecloth's roll then finishes it. The frame's top state with one animation set per leech, the
// solve before the finish, and a skip meter only once the three oranges were taken.
struct MinigameLeeches
    : MinigameTopState<MinigameLeeches, LeechesPuzzleStates::Control, Gamecore::Minigames::Puzzles::Leeches::Minigame,
                       LeechesPuzzleEvents::Finish, LeechesPuzzleEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::Leeches::Minigame Record;

    typedef mpl::list<sc::custom_reaction<LeechesPuzzleEvents::Solve>, sc::custom_reaction<LeechesPuzzleEvents::Finish>,
                      sc::custom_reaction<FsmEvents::ExitMinigame>, sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    static const char* const allRemovedHint;
    // "/minigames/leeches/leech/leech_" followed by the leech's number from 1.
    static const char* const leechAnimationPrefix;

    // Scene-object ids: positions in the name table.
    static const std::uint32_t bucketId = 1;
    static const std::uint32_t tableClothId = 2;
    static const std::uint32_t rollId = 3;
    static const std::uint32_t swampId = 4;
    static const std::uint32_t firstLeechId = 5;
    static const std::uint32_t tableSize = 15;
    static const Name<SceneNode>& sceneName(std::uint32_t id);
    // The blood oranges "orange_1" to "orange_3" and the orange with a leech on it.
    static const std::vector<Name<Gamecore::InventoryObject>>& oranges();
    static const Name<Gamecore::InventoryObject>& orangeWithLeech();
    static bool isOrange(const Name<Gamecore::InventoryObject>& object);

    explicit MinigameLeeches(my_context context);

    using MinigameTopState::react;
    // Every leech thrown: the meter goes and the message says so.
    sc::result react(const LeechesPuzzleEvents::Solve& event);

    // The skip needs the three oranges taken at some time.
    bool isSkipAllowed() const { return areAllOrangesTaken(); }
    // The finish sets finished (solved was set by the solve) and plays the finish sound.
    void finishEffects();
    bool hasFinished() const { return data->finished; }
    // Every leech thrown (the carried oranges leave the inventory), the solve and the finish in turn.
    // False when the puzzle is finished already.
    bool cheatSolve();

    // Each of the three oranges is carried now or was taken before.
    bool areAllOrangesTaken() const;
    // The object of leech i; null when the layout lacks it.
    SceneObject2d* leechObject(std::size_t i) const;

    // A leech is on the orange on the cursor.
    bool leechHeld = false;
    // One per configured leech.
    std::vector<boost::intrusive_ptr<AnimationSet<SceneNode>>> leechSets;
};

namespace LeechesPuzzleStates
{
namespace ControlStates
{
struct Idle;
}

// The rules region: each leech waits its random delay, comes up with its animation and sinks when it
// ends. Clicks on the scene's objects are heard as their events; a click the inner state leaves is an
// idle click. "exit" does not leave while a leech is held.
struct Control : MinigameControl<Control, MinigameLeeches, ControlStates::Idle, LeechesPuzzleEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<LeechesPuzzleEvents::Reinit>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<LeechesPuzzleEvents::LeechClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::BucketClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::TableClothClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::RollClicked>,
                      sc::custom_reaction<LeechesPuzzleEvents::SwampClicked>>
        reactions;

    static const char* const comeUpSound;
    static const char* const idleClickSound;

    explicit Control(my_context context);
    ~Control() override;

    using MinigameControl::react;
    // Every leech hidden and its animation dropped, then Control starts over.
    sc::result react(const LeechesPuzzleEvents::Reinit& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const LeechesPuzzleEvents::LeechClicked& event);
    sc::result react(const LeechesPuzzleEvents::BucketClicked& event);
    sc::result react(const LeechesPuzzleEvents::TableClothClicked& event);
    sc::result react(const LeechesPuzzleEvents::RollClicked& event);
    sc::result react(const LeechesPuzzleEvents::SwampClicked& event);

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    bool mayExitNow() const { return !top.leechHeld; }

    // A new delay in seconds: from the configured minimum up to below the maximum, whole milliseconds.
    double drawAppearDelay() const;
    // Leech i taken onto the orange (hidden) or free again (shown while its animation would still run).
    void setLeechCaught(std::size_t i, bool caught);
    // Leech i's animation ended: it sinks and waits a new delay.
    void leechSank(std::size_t i);

    const std::vector<double>& getTimers() const { return timers; }
    const std::vector<bool>& getCaught() const { return caught; }

private:
    // Tells Control which leech's animation ended.
    struct LeechListener : AnimationFxCallback
    {
        LeechListener(Control& control, std::size_t index) : control(control), index(index) {}
        ~LeechListener() override { disconnectAll(); }
        void finished(AnimationFx*) override { control.leechSank(index); }
        Control& control;
        std::size_t index;
    };

    // A forwarded click: the inner state hears it as an idle click.
    sc::result idleClick();

    std::vector<double> timers;
    std::vector<bool> caught;
    std::vector<std::unique_ptr<LeechListener>> listeners;
    boost::optional<std::uint32_t> lastFrame;
};
}
}
