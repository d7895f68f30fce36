#pragma once

#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/MinigameReturnTarget.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/sail/SailEvents.h"
#include "game/minigames/sail/SailRecord.h"
#include "game/minigames/sail/SailScene.h"
#include "game/screens/dialog/DialogCloseCallback.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/in_state_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/state.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace FsmStates
{
namespace sc = boost::statechart;
namespace mpl = boost::mpl;

namespace SailStates
{
struct Idle;
}

// The sail: cloth pieces from the inventory are laid on the sail, dragged and turned into place, then
// sewn with the needle; a congratulation dialog ends it. The top state owns the scene it builds from
// "/minigames/sail/config.xml" (background, one object per piece, the seam), shows the pieces as the
// record has them, and reacts to the finish, the skip, the cheat and the ways out. The area below the
// configured exit line leaves the puzzle.
struct MinigameSail : sc::state<MinigameSail, GameplayScenario, SailStates::Idle>,
                      MinigameFrame,
                      DialogCloseCallback,
                      SailScene
{
    typedef SailScene::Record Record;

    typedef mpl::list<sc::custom_reaction<SailEvents::Finish>, sc::custom_reaction<FsmEvents::ExitMinigame>,
                      sc::custom_reaction<FsmEvents::SkipPuzzleRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>,
                      sc::custom_reaction<FsmEvents::GotoInZoneLocation>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::RenderGame>,
                      // Input handed on to a state that a finish has since let go, and the let-go where
                      // nothing is held, end here.
                      sc::in_state_reaction<SailEvents::HandedOn>, sc::in_state_reaction<SailEvents::LetGo>>
        reactions;

    static MinigameReturnTarget& returnTarget;
    static const MinigameSettings settings;
    static const char* const startHint;
    static const char* const wrongLayoutHint;
    static const char* const congratulations;
    static const char* const turnSound;
    // The game data's record; null when no game runs.
    static Record* findRecord();
    // The string table's text of a key.
    static std::string hintText(const char* key);
    // The pointer as the sail takes it: inside the window's client area.
    static int clampX(int x);
    static int clampY(int y);

    explicit MinigameSail(my_context context);
    ~MinigameSail() override;
    // Left by a transition: the level's exit record, the meter's level kept in the record, the meter
    // hidden.
    void exit();

    sc::result react(const SailEvents::Finish& event);
    sc::result react(const FsmEvents::ExitMinigame& event);
    sc::result react(const FsmEvents::SkipPuzzleRequested& event);
    sc::result react(const FsmEvents::CheatSkipCurrentActivity& event);
    sc::result react(const FsmEvents::GotoInZoneLocation& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::RenderGame& event);

    // Renumbers the depths (0 for the farthest, -0.01 for each step nearer) keeping the stacking order,
    // then shows every piece where the record has it, turned by its quarter turns, visible once placed.
    void refreshScene();
    // The sewn sail, as the needle leaves it: every piece upright in its place with its stitched
    // picture, and the seam wholly in.
    void showSewn();
    // The fixed picture for a piece in place, else the normal one. With announce, a piece that comes
    // into place now goes behind the loose ones and says so.
    void updatePiecePicture(std::size_t i, bool announce);
    // Moves piece i, as the record turns it, by the least that brings all of it onto the window; a piece
    // wholly on the window stays where it is.
    void keepOnScreen(std::size_t i);
    // Every piece lies on the sail and, give or take the placement threshold, the pieces cover its
    // outline (the box of their final places) and lie within it, whether or not each is in its own place.
    bool coversSail() const;
    // The pointer's y (clamped to the window) lies below the exit line.
    bool isInExitArea(int y) const;
    // The needle and every configured inventory object have been taken.
    bool canSkip() const;
    // The skip's and the cheat's finish: the carried cloth leaves the inventory and Finish is posted.
    // False, with nothing done, on a solved sail.
    bool solve();
    // The congratulation dialog closed: back to the location the sail was started from.
    void onDialogClosed() override;
    // Leaves for the return target's location at the next delivery (nothing without a target).
    void postLeave() const;

    // The piece of the smallest z whose object is hit at the window point (the lower index on equal z);
    // none when no piece is hit.
    boost::optional<std::size_t> pieceAt(int x, int y) const;

    Record& getRecord() const { return *data; }

    Record* data;
    // The cloth was said to cover the sail the wrong way; cleared once it no longer covers it.
    bool wrongLayoutTold = false;

private:
    // A box on the window, in pixels.
    struct Box
    {
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    };
    // The box piece i covers when it lies at x, y turned by so many quarter turns.
    Box pieceBox(std::size_t i, float x, float y, std::uint32_t orientation) const;
    // Builds the background, the pieces' looks and the seam from the configuration; a failure keeps
    // what was built.
    void loadConfig();

    std::unique_ptr<Record> ownRecord;
};
}
