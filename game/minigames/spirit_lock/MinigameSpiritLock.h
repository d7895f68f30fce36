#pragma once

#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/spirit_lock/LockTurn.h"
#include "game/minigames/spirit_lock/SpiritLockEvents.h"
#include "game/minigames/spirit_lock/SpiritLockRecord.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SceneObject2d;

namespace FsmStates
{
namespace SpiritLockStates
{
struct Control;
}

// The spirit lock: the lock's missing pieces, found elsewhere as inventory objects, go into their slots;
// the assembled lock is then pressed and dragged round its centre through the configured angles in one
// movement, and the last angle's sound opens it and leaves the minigame. The frame's top state with the
// put-piece effect, the lock's angle, the first visit's hint and the skip once every piece was found.
struct MinigameSpiritLock
    : MinigameTopState<MinigameSpiritLock, SpiritLockStates::Control, Gamecore::Minigames::Puzzles::SpiritLock::Minigame,
                       SpiritLockEvents::Finish, SpiritLockEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::SpiritLock::Minigame Record;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // The hint texts of the string table, by their last key part ("general").
    static std::string hintText(const char* key);
    // The hint for a slot clicked with nothing or on a first visit: every piece found, or not yet.
    std::string piecesHint() const;

    explicit MinigameSpiritLock(my_context context);

    // The put-piece effect found and switched off, the lock at angle 0 (whole when solved), and the first
    // visit's hint.
    void prepareScene();
    // Every piece was found at some time.
    bool isSkipAllowed() const { return allPiecesFound(); }
    // Every piece goes into the lock, and the carried ones leave the inventory.
    void arrangeSolved();
    // The solved lock is left.
    void afterFinish();
    // The put-piece effect's emission stops once its animation is over, and the effect goes once its
    // particles are dead.
    void frameStep(double seconds);

    // Every piece was taken at some time (an empty list: true).
    bool allPiecesFound() const;
    // The lock, the merged pieces and the star turned by `lockAngle`.
    void applyLockAngle();
    void startPutPieceFx();
    // The revealing of the spirits was finished: no more hints on the pieces.
    static bool spiritsRevealed();

    // The object of a table id; null when the layout lacks it.
    SceneObject2d* object(std::uint32_t id) const;
    SceneObject2d* slotObject(std::uint32_t piece) const;
    bool everythingLoaded() const { return data->loaded && configLoaded && layoutLoaded; }

    SceneObject2d* putPieceFx = nullptr;
    // Radians; 0 at every entry, never saved.
    float lockAngle = 0.0f;
};

namespace SpiritLockStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: a click on an empty slot is heard as such, and once every piece is placed a press on
// the lock starts its turn.
struct Control : MinigameControl<Control, MinigameSpiritLock, ControlStates::Init, SpiritLockEvents::IdleClick>
{
    explicit Control(my_context context) : MinigameControl(context) {}

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
    void onLeftPress(const FsmEvents::MouseEvent& event);
    void onPointerMove(const FsmEvents::MouseEvent& event);

    // A press on the assembled lock begins its turn at the next delivery: the press's moment and the
    // pointer's way since, which the turn takes up as the hand made it (at most so many points: a long
    // frame of a quick pointer keeps every second one, from the press to the pointer still).
    static const std::size_t grabWayLimit = 256;
    boost::optional<double> grabMoment;
    std::vector<LockTurn::Sample> grabWay;

private:
    // The slot of a table id below the number of pieces.
    boost::optional<std::uint32_t> slotOf(std::uint32_t id) const;
};

namespace ControlStates
{
// Shows the placed pieces, or the merged lock, at the lock's angle once the record and both files were
// read, then goes on to play; otherwise it stays, holding back the inventory clicks.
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
