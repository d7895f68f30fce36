#pragma once

#include "game/data/GameData.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/RenderFromScene.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/HudEvents.h"
#include "game/screens/location/Location.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <memory>

namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

// The top state S of a minigame inside the gameplay scenario: region 0 draws S's scene, region 1 is
// the minigame's Control. It builds the scene and reads the minigame's files at entry, offers the
// skip meter, runs the configuration's scripts, reports the level, and reacts to the finish, the
// skip, the F1 cheat, the travel requests and the frame update the same way for every minigame.
//
// S derives from it and calls `enter()` at the end of its constructor. S may hide these members to
// change a step (the frame calls them on S): `isSkipAllowed`, `readOwnConfiguration`, `prepareScene`,
// `offerSkipMeter`, `hasFinished` (true makes a Finish do nothing), `finishEffects`, `afterFinish` (the
// last step of the Finish reaction), `beforeExit` (on ExitMinigame, before the way back), `frameStep`
// (once per frame number, before the scene's update), `arrangeSolved`, `cheatSolve`, `cleanUp`. S supplies
// `static Record* findRecord()` (the game data's record, null when no game runs) and
// `static MinigameReturnTarget& returnTarget`.
template <class S, class Control, class Record, class FinishEvent, class ReinitEvent>
struct MinigameTopState
    : sc::state<S, GameplayScenario, mpl::list<RenderFromScene<S, FsmEvents::RenderGame, 0>, Control>>,
      MinigameFrame
{
    typedef sc::state<S, GameplayScenario, mpl::list<RenderFromScene<S, FsmEvents::RenderGame, 0>, Control>>
        base_type;
    typedef typename base_type::my_context my_context;
    typedef Record RecordType;
    typedef FinishEvent FinishEventType;
    typedef ReinitEvent ReinitEventType;

    typedef mpl::list<sc::custom_reaction<FinishEvent>, sc::custom_reaction<FsmEvents::ExitMinigame>,
                      sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>>
        reactions;

    MinigameTopState(my_context context, const MinigameSettings& settings)
        : base_type(context), MinigameFrame(this->outermost_context(), settings), data(S::findRecord())
    {
        // Without a running game the minigame plays on a record of its own.
        if (!data)
        {
            ownRecord.reset(new Record());
            data = ownRecord.get();
        }
    }

    ~MinigameTopState() override
    {
        S::returnTarget.clear();
        exitReason = boost::none;
    }

    // The entry's steps after the scene is made; S's constructor calls it last.
    void enter()
    {
        S& self = static_cast<S&>(*this);
        readConfiguration([&self](const Gamecore::Minigames::MinigameConfig& config) {
            self.readOwnConfiguration(config);
        });
        readLayout();
        self.prepareScene();
        data->entered = true;
        self.offerSkipMeter();
        runScript(onEnterScript);
        postEnterLevel();
    }

    // Left by a transition: the level's exit record with its reason, the meter's level kept in the
    // record, the skip meter hidden.
    void exit()
    {
        postExitLevel();
        data->skipProgress = machine().skipMeterProgress;
        machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
        static_cast<S&>(*this).cleanUp();
    }

    sc::result react(const FinishEvent&)
    {
        // A puzzle finishes once: solving a skipped board again runs no second finish.
        if (static_cast<S&>(*this).hasFinished())
            return this->discard_event();
        machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
        // Clicks kept from before the finish were meant for the board before it.
        dropInputMadeBeforeFinish();
        data->solved = true;
        static_cast<S&>(*this).finishEffects();
        runFinishScript();
        if (!exitReason)
            exitReason = 0;
        static_cast<S&>(*this).afterFinish();
        return this->discard_event();
    }

    sc::result react(const FsmEvents::ExitMinigame&)
    {
        static_cast<S&>(*this).beforeExit();
        carryFinishWord();
        S::returnTarget.handToLocation();
        runScript(onExitScript);
        return this->template transit<Location>();
    }

    sc::result react(const FsmEvents::SkipPuzzleRequested&)
    {
        S& self = static_cast<S&>(*this);
        if (!self.isSkipAllowed())
            return this->discard_event();
        exitReason = 1;
        // The meter goes before anything the solve posts: a board that leads back at once must not show
        // its panel over the location's first frame.
        machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
        skip();
        return this->discard_event();
    }

    sc::result react(const FsmEvents::CheatSkipCurrentActivity&)
    {
        if (!skip())
            return this->forward_event();
        return this->discard_event();
    }

    // Every skip: the puzzle's own solve, and the clicks kept from before it go, as they were meant for
    // the unsolved board (a puzzle's solve may keep no input of its own).
    bool skip()
    {
        if (!static_cast<S&>(*this).cheatSolve())
            return false;
        dropInputMadeBeforeNow();
        return true;
    }

    sc::result react(const FsmEvents::GotoInZoneLocation& event)
    {
        runScript(onExitScript);
        return TransiterToLocation<S>::transit(static_cast<S&>(*this), event.zone, event.location);
    }

    sc::result react(const FsmEvents::Update& event)
    {
        if (takeFrame(event.frameNumber))
        {
            noteFrame();
            static_cast<S&>(*this).frameStep(event.seconds);
            updateSceneNow(event.seconds);
            handBackKept();
        }
        return this->forward_event();
    }

    // The frame's defaults of the steps S may change.
    bool isSkipAllowed() const { return true; }
    void readOwnConfiguration(const Gamecore::Minigames::MinigameConfig&) {}
    void prepareScene() {}
    // The skip meter with the record's level, unless the puzzle is solved or may not be skipped now.
    void offerSkipMeter()
    {
        if (data->solved || !static_cast<S&>(*this).isSkipAllowed())
            return;
        machine().postDeferredEvent(HudEvents::ResetSkipPuzzleProgress(data->skipProgress));
        machine().postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    }
    // The Finish reaction ran for this record before.
    bool hasFinished() const { return data->solved; }
    void finishEffects() { playSound(finishSound); }
    void afterFinish() {}
    void beforeExit() {}
    void frameStep(double) {}
    // Puts the record into its solved arrangement before the cheat's finish.
    void arrangeSolved() {}
    // Solves an unsolved puzzle at once: the finish runs now, and Control then rebuilds from the solved
    // record. False, with nothing done, when the puzzle is solved already. Nothing of the state is
    // touched after the finish but the posting of the rebuild.
    bool cheatSolve()
    {
        if (data->solved)
            return false;
        Fsm& fsm = machine();
        // Clicks kept from before the skip were meant for the unsolved board.
        dropInputMadeBeforeNow();
        static_cast<S&>(*this).arrangeSolved();
        fsm.processEvent(FinishEvent());
        fsm.postDeferredEvent(ReinitEvent());
        return true;
    }
    void cleanUp() {}

    Record& getRecord() const { return *data; }

    // The minigame's record: the game data's, or the state's own without a running game.
    Record* data;

private:
    std::unique_ptr<Record> ownRecord;
};
}
