#pragma once

#include "game/minigames/puzzles/frame/MinigameControl.h"
#include "game/minigames/puzzles/frame/MinigameTopState.h"
#include "game/minigames/rats/RatsPuzzleEvents.h"
#include "game/minigames/rats/RatsRecord.h"

#include "engine/anim/AnimationSet.h"
#include "engine/scene/AnimationFxCallback.h"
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

#include <cstdint>
#include <memory>
#include <string>

class SceneNode;
class SceneObject2d;
class SoundInst;

namespace FsmStates
{
namespace RatsPuzzleStates
{
struct Control;
}

// The rats minigame: light falls through the cellar's window and runs from mirror to mirror; a click
// turns a mirror, and a rat the light reaches flees. The frame's top state with the rats' ambient loop,
// which plays while the puzzle is unsolved.
struct MinigameRats
    : MinigameTopState<MinigameRats, RatsPuzzleStates::Control, Gamecore::Minigames::Puzzles::Rats::Minigame,
                       RatsPuzzleEvents::Finish, RatsPuzzleEvents::Reinit>
{
    typedef Gamecore::Minigames::Puzzles::Rats::Minigame Record;

    static const char* const ambientSound;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static Record* findRecord();
    // The string table's text of one of the rats' hints ("puzzles/rats/hints/<name>").
    static std::string hintText(const char* name);

    explicit MinigameRats(my_context context);
    ~MinigameRats() override;

    // The ambient loop starts before the skip meter is offered.
    void offerSkipMeter();
    // The loop stops; the finishing sound waits for the last rat's fade.
    void finishEffects();
    // A skip or the cheat sends every rat away, as the last rat's flight does.
    void arrangeSolved();
    void cleanUp();

    // The ambient loop while it plays, null otherwise.
    const SoundInst* getAmbient() const { return ambient.get(); }

private:
    void stopAmbient();

    std::unique_ptr<SoundInst> ambient;
};

namespace RatsPuzzleStates
{
namespace ControlStates
{
struct Init;
}

// The rules region: clicks on a mirror, a rat or the sack become the rats' events; a click on the sack
// that the inner state does not take is an idle click.
struct Control : MinigameControl<Control, MinigameRats, ControlStates::Init, RatsPuzzleEvents::IdleClick>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::transition<RatsPuzzleEvents::Reinit, Control>,
                      sc::custom_reaction<RatsPuzzleEvents::SeedsClicked>>
        reactions;

    explicit Control(my_context context) : MinigameControl(context) {}

    using MinigameControl::react;
    sc::result react(const RatsPuzzleEvents::SeedsClicked& event);

    static const NameIndexTable& nameTable();
    void postClick(std::uint32_t id);
    boost::optional<Name<Gamecore::Cursor>> cursorFor(std::uint32_t id) const;
};

namespace ControlStates
{
// Shows the mirrors in their positions, the rats still there and the beams the light runs along,
// chasing every rat it reaches; busy until it goes on to Idle, which on winning waits for the last
// rat's fade. Without the configuration or the layout it does nothing and stays.
struct Init : sc::state<Init, Control>, AnimationFxCallback
{
    struct EventContinue : sc::event<EventContinue> {};

    typedef mpl::list<sc::custom_reaction<EventContinue>, sc::deferral<FsmEvents::InventoryObjectClicked>> reactions;

    static const char* const ratGoneSound;
    static const char* const ratGoneWithScrapeSound;

    explicit Init(my_context context);
    ~Init() override;
    void exit();

    sc::result react(const EventContinue& event);

    // A rat's fade ended.
    void finished(AnimationFx* effect) override;

    bool isWonHere() const { return wonHere; }

private:
    void chase(std::uint32_t rat);
    // The scene object of that id; null when the layout lacks it.
    SceneObject2d* object(std::uint32_t id) const;

    MinigameRats* top;
    Gamecore::Minigames::Puzzles::Rats::Minigame* data;
    boost::intrusive_ptr<AnimationSet<SceneNode>> fadeOut;
    bool wonHere = false;
    unsigned fadesStarted = 0;
};
}
}
}
