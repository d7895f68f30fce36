/*
 * Plays the test minigame from the sample village's square and checks the frame that minigames
 * share. It covers building the scene from config and layout, entering and leaving with level
 * tracking and the skip meter, skips and cheats, clicks, cursors and carried items, textures, held
 * sounds and the steps a minigame can override. Most tests enter through the fixture's
 * playIntoMinigame, then read the record the fixture hands the minigame and the event names its
 * listener collects. The scene-name tables are checked on their own, with no game.
 */
#include "MinigameFrameRig.h"

#include "engine/render/TextureMan.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A plain membership test, for event and probe lists whose order does not matter.
bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
}

TEST_F(MinigameFrameTest, AMinigameBuildsItsSceneFromItsFilesRunsOnEnterAndReportsTheLevel)
{
    playIntoMinigame();
    TestFrame::Minigame* top = minigame();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->configLoaded);
    EXPECT_TRUE(top->layoutLoaded);
    EXPECT_EQ(top->onEnterScript, "/minigames/test_frame/scripts/enter");
    EXPECT_EQ(top->onExitScript, "/minigames/test_frame/scripts/exit");
    EXPECT_EQ(top->onFinishScript, "/minigames/test_frame/scripts/finish");
    // The test data's layout gives the scene root five children, the decoration among them.
    EXPECT_EQ(top->getSceneRoot()->getChildren().size(), 5u);
    EXPECT_NE(object("decoration"), nullptr);
    EXPECT_TRUE(record.entered);
    EXPECT_FALSE(record.solved);
    EXPECT_TRUE(contains(newProbes(), "onEnter"));
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    // Entering writes exactly one Puzzle tracking record, which names the minigame's level.
    ASSERT_EQ(puzzleTracking().size(), 1u);
    const GameDriver::TrackingRecord enter = puzzleTracking().back();
    EXPECT_EQ(enter.what, "enter");
    EXPECT_EQ(enter.levelName, L"114200");
    EXPECT_EQ(enter.kind, L"Puzzle");
}

TEST_F(MinigameFrameTest, TheLeverFinishesTheMinigameWhichStaysUntilExitReturnsToTheSquare)
{
    playIntoMinigame();
    // Reads and drops the probes from entering, so that only the lever's probes show next.
    newProbes();
    clickObject("lever");
    game->step();
    EXPECT_TRUE(record.solved);
    // Solving does not leave: the minigame stays on until its exit is clicked.
    EXPECT_NE(minigame(), nullptr);
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"onFinish"}));
    EXPECT_EQ(std::count(game->sounds().begin(), game->sounds().end(), "sound/sfx/mg/mg_finish"), 1);

    clickObject("exit");
    game->step();
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");
    EXPECT_EQ(newProbes().front(), "onExit");
    game->step();
    const std::vector<GameDriver::TrackingRecord> puzzle = puzzleTracking();
    // The enter record and this exit record; a solved minigame's exit reports win.
    ASSERT_EQ(puzzle.size(), 2u);
    EXPECT_EQ(puzzle[1].what, "exit");
    EXPECT_EQ(puzzle[1].reason, "win");
}

TEST(MinigameSceneNames, IdsOfTheFirstPuzzles)
{
    using namespace MinigameSceneNames;
    struct Case
    {
        const NameIndexTable& table;
        const char* name;
        boost::optional<std::uint32_t> id;
    };
    // Each case names a table, a scene name and the expected id, or none where that table lacks
    // the name. The same name, such as exit or smb001, has different ids in different tables, or
    // none.
    const Case cases[] = {
        {windowCleaningTable, "exit", 16u},     {hexBonesTable, "exit", 0u},       {ouijiBoardTable, "exit", 2u},
        {windowCleaningTable, "grease_1_4", 12u}, {hexBonesTable, "b100", 103u},   {hexBonesTable, "b001", 4u},
        {ouijiBoardTable, "smb100_hl", 207u},   {ouijiBoardTable, "smb001", 8u},   {ouijiBoardTable, "goodbye", 7u},
        {windowCleaningTable, "decoration", boost::none}, {hexBonesTable, "smb001", boost::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table.find(Name<SceneNode>(c.name)), c.id) << c.name;
    // Id 12 is grease_1_4, and the grease helpers read column 1 and row 4 back from that id.
    EXPECT_EQ(windowCleaningGreaseColumn(12), 1u);
    EXPECT_EQ(windowCleaningGreaseRow(12), 4u);
    // Each size is one more than the largest id checked: 16, 103 and 207.
    EXPECT_EQ(windowCleaningTable.size(), 17u);
    EXPECT_EQ(hexBonesTable.size(), 104u);
    EXPECT_EQ(ouijiBoardTable.size(), 208u);
    // Every instance of a name has the name's id.
    EXPECT_EQ(hexBonesTable.find(Name<SceneNode>("sack").withInstance(7)), boost::optional<std::uint32_t>(1u));
    // A repeated name keeps its last position.
    const Name<SceneNode> keys[] = {Name<SceneNode>("a"), Name<SceneNode>("b"), Name<SceneNode>("a")};
    EXPECT_EQ(NameIndexTable(keys, 3).find(Name<SceneNode>("a")), boost::optional<std::uint32_t>(2u));
}

namespace
{
// Where `events` has `first` before `second`, both present.
bool inOrder(const std::vector<std::string>& events, const std::string& first, const std::string& second)
{
    // Only each name's first occurrence counts, so a later repeat of first after second does not
    // make the pair in order.
    const auto a = std::find(events.begin(), events.end(), first);
    const auto b = std::find(events.begin(), events.end(), second);
    return a != events.end() && b != events.end() && a < b;
}
}

TEST_F(MinigameFrameTest, EachWayOutReportsItsReasonAndKeepsTheMeterInTheRecord)
{
    // solvedBefore seeds the record. play runs inside the minigame. reason is what the exit's
    // tracking must report. finishes says whether play solves the minigame and sounds the finish.
    struct Case
    {
        const char* name;
        bool solvedBefore;
        std::function<void()> play;
        const char* reason;
        bool finishes;
    };
    // F1 solves and makes the exit report win only while the minigame is unsolved. On a solved one
    // it finishes nothing, and the exit reports user_request as a plain leave does. A skip reports
    // skip even after a finish.
    const Case cases[] = {
        {"finish then leave", false, [this] { clickObject("lever"); game->step(); }, "win", true},
        {"skip", false, [this] { ASSERT_TRUE(game->skipThroughHud()); }, "skip", true},
        {"skip after the finish", false,
         [this] {
             clickObject("lever");
             game->step();
             skipThroughScript();
         },
         "skip", true},
        {"leave", false, [] {}, "user_request", false},
        {"F1", false,
         [this] {
             game->machine().cheatsEnabled = true;
             game->press(keyF1);
             game->step();
         },
         "win", true},
        {"F1 on a solved minigame", true,
         [this] {
             game->machine().cheatsEnabled = true;
             game->press(keyF1);
             game->step();
         },
         "user_request", false},
    };
    // The candle is taken once, before any case, because the skip case needs it. The listener then
    // stays on for every case.
    Fsm& machine = playIntoSquare();
    takeCandle();
    game->step();
    listen();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh record with the meter at 0.25, cheats off and empty event
        // and probe lists, so nothing carries over from the case before.
        resetRecord();
        record.solved = c.solvedBefore;
        record.skipProgress = 0.25f;
        machine.cheatsEnabled = false;
        events.clear();
        newProbes();
        const std::size_t soundsBefore = game->sounds().size();
        const std::size_t trackedBefore = puzzleTracking().size();
        enterMinigame();
        game->step(2);
        ASSERT_NE(minigame(), nullptr);
        // A minigame solved before entering shows no skip HUD, so neither the reset nor the
        // activation is sent.
        if (c.solvedBefore)
        {
            EXPECT_FALSE(contains(events, "ResetSkipPuzzleProgress"));
            EXPECT_FALSE(contains(events, "ActivateSkipPuzzleHud"));
        }
        else
        {
            EXPECT_TRUE(inOrder(events, "ResetSkipPuzzleProgress", "ActivateSkipPuzzleHud"));
            EXPECT_TRUE(inOrder(events, "ActivateSkipPuzzleHud", "TallyhookEnterLevel"));
            // The HUD's meter starts from the record's progress and fills on with the frames since.
            EXPECT_GE(machine.skipMeterProgress, 0.25f);
            // Two frames since entering add less than 0.01 to the 0.25 taken from the record.
            EXPECT_LT(machine.skipMeterProgress, 0.26f);
        }
        EXPECT_TRUE(contains(newProbes(), "onEnter"));

        c.play();
        ASSERT_NE(minigame(), nullptr) << "every way out but the exit keeps the minigame";
        EXPECT_EQ(record.solved, c.solvedBefore || c.finishes);
        // Only sounds played since this entry are counted, so finish sounds from earlier cases are
        // not seen.
        const std::vector<std::string> finishSounds(game->sounds().begin() + static_cast<long>(soundsBefore),
                                                    game->sounds().end());
        EXPECT_EQ(std::count(finishSounds.begin(), finishSounds.end(), "sound/sfx/mg/mg_finish"), c.finishes ? 1 : 0);
        // What the finish posted is delivered before the meter is read.
        game->step();
        // The meter as it stands just before leaving is what the exit must write back into the
        // record.
        const float meter = machine.skipMeterProgress;
        events.clear();
        clickObject("exit");
        game->step(2);
        EXPECT_EQ(minigame(), nullptr);
        EXPECT_EQ(shown(), "square");
        EXPECT_EQ(record.skipProgress, meter);
        EXPECT_TRUE(inOrder(events, "TallyhookExitLevel", "DeactivateSkipPuzzleHud"));
        const std::vector<GameDriver::TrackingRecord> tracked = puzzleTracking();
        // Each case's entry and exit add exactly two Puzzle records.
        ASSERT_EQ(tracked.size(), trackedBefore + 2);
        EXPECT_EQ(tracked.back().what, "exit");
        EXPECT_EQ(tracked.back().reason, c.reason);
        EXPECT_EQ(tracked.back().levelName, L"114200");
    }
}

TEST_F(MinigameFrameTest, ASkipTheMinigameRefusesIsConsumedAndChangesNothing)
{
    Fsm& machine = playIntoMinigame();
    // The candle was never taken.
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step();
    EXPECT_FALSE(record.solved);
    // A refused skip sets no exit reason and sends no Finish; the minigame stays in Idle.
    EXPECT_FALSE(minigame()->exitReason);
    EXPECT_FALSE(contains(events, "Finish"));
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    // "skipMinigame" itself waits for the meter, shown and full.
    takeCandle();
    machine.skipMeterProgress = 1.0f;
    runScriptString("skipMinigame()", "/minigames/test_frame/skip");
    game->step();
    EXPECT_FALSE(record.solved);
    // Showing the skip HUD is not enough on its own: 0.999 is still short of full.
    machine.processEvent(HudEvents::ActivateSkipPuzzleHud());
    machine.skipMeterProgress = 0.999f;
    events.clear();
    runScriptString("skipMinigame()", "/minigames/test_frame/skip");
    game->step();
    EXPECT_FALSE(record.solved);
    // Now the HUD is shown and the meter is set to 1.0, so only this skip solves.
    skipThroughScript();
    EXPECT_TRUE(record.solved);
}

TEST_F(MinigameFrameTest, AMinigameFromTheInsetReturnsIntoTheInsetAndTravelLeavesWithoutIt)
{
    Fsm& machine = playIntoSquare();
    go("village", "apothecary");
    game->stepClosingBooks();
    // The inset is opened over the apothecary, so the minigame returns into the inset, with the
    // apothecary as the location behind it.
    machine.processEvent(FsmEvents::GotoInSet(key("village"), key("apothecary_shelf")));
    game->step();
    enterMinigame();
    game->step();
    clickObject("exit");
    game->step();
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "apothecary_shelf");
    ASSERT_NE(screen()->getBackLocation(), nullptr);
    EXPECT_EQ(screen()->getBackLocation()->name, "apothecary");

    // Travel inside the zone goes to the location named, without the inset, running onExit once.
    enterMinigame();
    game->step();
    newProbes();
    // The travel is handled inside processEvent, so the screen is checked with no step between.
    machine.processEvent(FsmEvents::GotoInZoneLocation(key("village"), key("apothecary")));
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "apothecary");
    EXPECT_EQ(screen()->getBackLocation(), nullptr);
    const std::vector<std::string> probes = newProbes();
    EXPECT_EQ(std::count(probes.begin(), probes.end(), "onExit"), 1);
    EXPECT_FALSE(TestFrame::Minigame::returnTarget.zone) << "the target goes with the minigame";
}

namespace
{
// Mounts the finishleaves data over the frame's folder, where the finish script leaves the
// minigame.
class MinigameFinishLeaves : public MinigameFrameTest
{
protected:
    MinigameFinishLeaves() { folders.push_back(MW_TEST_DATA_DIR "/game/minigame_frame/finishleaves"); }
};
}

TEST_F(MinigameFinishLeaves, ExitMinigameFromTheFinishScriptLeavesRightAfterTheFinish)
{
    playIntoMinigame();
    newProbes();
    clickObject("lever");
    // The finish and the exit it sets off both land within these two steps.
    game->step(2);
    EXPECT_TRUE(record.solved);
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");
    const std::vector<std::string> probes = newProbes();
    // onFinish comes first and onExit second; the exit reports win because the finish came first.
    ASSERT_GE(probes.size(), 2u);
    EXPECT_EQ(probes[0], "onFinish");
    EXPECT_EQ(probes[1], "onExit");
    const std::vector<GameDriver::TrackingRecord> tracked = puzzleTracking();
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[1].reason, "win");
}

TEST_F(MinigameFrameTest, AClickCountsOnlyWhenItsPressAndReleaseBothReachTheMinigame)
{
    playIntoMinigame();
    const std::pair<int, int> lever = GameDriver::centreOf(*object("lever"));
    // The HUD's strip takes the press; the release over the lever does nothing.
    events.clear();
    // The press lands on the HUD's strip, not on the minigame.
    game->moveMouse(500, 720);
    game->leftDown(500, 720);
    game->moveMouse(lever.first, lever.second);
    game->leftUp(lever.first, lever.second);
    game->step();
    EXPECT_TRUE(events.empty()) << events.front();

    // A press on the lever whose release the HUD takes ends the click.
    game->moveMouse(lever.first, lever.second);
    game->leftDown(lever.first, lever.second);
    // The minigame's control marks its own press. A release that the HUD takes clears the mark, so
    // the later release over the lever finds no press to complete.
    EXPECT_TRUE(control()->pressed);
    game->moveMouse(500, 720);
    game->leftUp(500, 720);
    EXPECT_FALSE(control()->pressed);
    game->moveMouse(lever.first, lever.second);
    game->leftUp(lever.first, lever.second);
    game->step();
    EXPECT_FALSE(contains(events, "LeverClicked"));
    EXPECT_FALSE(record.solved);

    // The decoration is in no table: a click on nothing. So is a click on the background.
    events.clear();
    clickObject("decoration");
    game->click(100, 100);
    clickObject("box");
    game->step();
    // The decoration and the background each give IdleClick, a click on nothing; only the box
    // gives its own event.
    EXPECT_EQ(events, (std::vector<std::string>{"IdleClick", "IdleClick", "BoxClicked"}));

    // While the minigame is busy, clicks are swallowed and the cursor waits.
    minigame()->busy = true;
    events.clear();
    clickObject("lever");
    game->step();
    EXPECT_TRUE(events.empty());
    // While the minigame is busy the cursor over the lever shows wait, not the lever's own.
    EXPECT_EQ(game->cursorAt(lever.first, lever.second), Name<Gamecore::Cursor>("wait"));
    minigame()->busy = false;

    // A press on the lever dragged to the box and released there is a click on the box, whether the
    // drag goes straight or round about.
    events.clear();
    const std::pair<int, int> box = GameDriver::centreOf(*object("box"));
    // A four-step straight drag. The roundabout path crosses the background and a point one pixel
    // off the box's centre, yet only the release point counts.
    game->drag(lever.first, lever.second, box.first, box.second, 4);
    game->step();
    game->dragAlong({lever, {100, 100}, {300, 120}, {box.first + 1, box.second + 1}, box});
    game->step();
    EXPECT_EQ(events, (std::vector<std::string>{"BoxClicked", "BoxClicked"}));
}

TEST_F(MinigameFrameTest, TheCursorFollowsTheObjectUnderThePointer)
{
    playIntoMinigame();
    struct Case
    {
        const char* object;
        const char* cursor;
    };
    // Each clickable object has its own cursor; the decoration and the background, which click as
    // nothing, show idle.
    const Case cases[] = {{"exit", "go_down"}, {"lever", "interact"}, {"box", "view"}, {"decoration", "idle"},
                          {"background", "idle"}};
    for (const Case& c : cases)
    {
        SceneObject2d* found = object(c.object);
        ASSERT_NE(found, nullptr) << c.object;
        // The background lies behind the others: its own point is one where nothing else stands.
        const std::pair<int, int> at = std::string(c.object) == "background" ? std::make_pair(100, 100)
                                                                              : GameDriver::centreOf(*found);
        EXPECT_EQ(game->cursorAt(at.first, at.second).str(), c.cursor) << c.object;
    }
}

TEST_F(MinigameFrameTest, TheSceneIsUpdatedOncePerFrameNumber)
{
    Fsm& machine = playIntoMinigame();
    TestFrame::Minigame* top = minigame();
    // A frame number 1000 ahead is certainly new, so this first update runs.
    const std::uint32_t frame = machine.frameNumber + 1000;
    machine.processEvent(FsmEvents::Update(frame, 0.0));
    // A node marked now goes at the scene's next update: not with the same frame number again.
    object("decoration")->markForDeletion();
    machine.processEvent(FsmEvents::Update(frame, 0.0));
    EXPECT_NE(top->findObject(Name<SceneNode>("decoration")), nullptr);
    // frame + 1 is a new number, so this update runs and removes the marked node.
    machine.processEvent(FsmEvents::Update(frame + 1, 0.0));
    EXPECT_EQ(top->findObject(Name<SceneNode>("decoration")), nullptr);
}

TEST_F(MinigameFrameTest, AnItemOfNoUseHangsOnTheCursorUntilTheSceneIsClicked)
{
    // The state that holds an item with no use on the cursor, over the test minigame's control.
    typedef FsmStates::UselessApply<TestFrame::Control> Carrying;
    Fsm& machine = playIntoMinigame();
    const Name<Gamecore::InventoryObject> candle("candle");
    const Name<Gamecore::InventoryObject> key("key");
    machine.addInventoryObject(key, false);
    machine.addInventoryObject(candle, false);
    game->step();
    events.clear();
    // Snapshot of the sound count, reused below so that each phase sees only its own sounds.
    std::size_t sounds = game->sounds().size();

    // The newest object, in the strip's first slot.
    ASSERT_TRUE(game->takeFromInventory(candle));
    const Carrying* carrying = game->state<Carrying>();
    ASSERT_NE(carrying, nullptr);
    EXPECT_TRUE(carrying->getObject() && *carrying->getObject() == candle);
    EXPECT_TRUE(currentCursorRequest().objectHeld);
    EXPECT_TRUE(machine.attachedCursorAllowed);
    ASSERT_NE(machine.attachedCursorSprite, nullptr);
    ASSERT_NE(machine.attachedCursorSprite->getPicture(), nullptr);
    // The cursor's sprite shows the inventory's own texture for the candle.
    EXPECT_EQ(machine.attachedCursorSprite->getPicture()->getTexture(), gameData->inventory->find(candle)->texture);
    game->step();
    EXPECT_EQ(events, (std::vector<std::string>{"SelectInventoryObject"}));
    EXPECT_EQ(std::vector<std::string>(game->sounds().begin() + static_cast<long>(sounds), game->sounds().end()),
              (std::vector<std::string>{"sound/sfx/sfx_inv_item_pick"}));

    // A click on the scene puts it back; the box hears nothing of it.
    events.clear();
    sounds = game->sounds().size();
    const std::pair<int, int> box = GameDriver::centreOf(*object("box"));
    clickObject("box");
    game->step();
    EXPECT_EQ(game->state<Carrying>(), nullptr);
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"ClearInventoryObjectSelection"}));
    // releasePosition belongs to the state class, so it still holds the click point after the
    // carrying state has gone.
    EXPECT_TRUE(Carrying::releasePosition && *Carrying::releasePosition == box);
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    EXPECT_FALSE(machine.attachedCursorAllowed);
    EXPECT_EQ(std::vector<std::string>(game->sounds().begin() + static_cast<long>(sounds), game->sounds().end()),
              (std::vector<std::string>{"sound/sfx/sfx_inv_item_put"}));

    // A second object taken while one hangs puts the first back, and Idle takes the second.
    machine.processEvent(FsmEvents::InventoryObjectClicked(candle));
    game->step();
    sounds = game->sounds().size();
    ASSERT_TRUE(game->takeFromInventory(key));
    // Right after the key is taken, Idle is active: the candle is already back, and carrying the
    // key begins only with the next step.
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    game->step();
    carrying = game->state<Carrying>();
    ASSERT_NE(carrying, nullptr);
    EXPECT_TRUE(carrying->getObject() && *carrying->getObject() == key);
    EXPECT_EQ(std::vector<std::string>(game->sounds().begin() + static_cast<long>(sounds), game->sounds().end()),
              (std::vector<std::string>{"sound/sfx/sfx_inv_item_put", "sound/sfx/sfx_inv_item_pick"}));

    // Leaving the minigame with it puts it back as well.
    sounds = game->sounds().size();
    // Handled at once: the square shows with no step. The put-back sound is counted after the next
    // step.
    machine.processEvent(FsmEvents::ExitMinigame());
    EXPECT_EQ(shown(), "square");
    EXPECT_FALSE(currentCursorRequest().objectHeld);
    game->step();
    EXPECT_EQ(std::count(game->sounds().begin() + static_cast<long>(sounds), game->sounds().end(),
                         "sound/sfx/sfx_inv_item_put"),
              1);
}

namespace
{
class MinigameWithoutExitScript : public MinigameFrameTest
{
protected:
    // Mounts the noexitscript data over the frame's folder.
    MinigameWithoutExitScript() { folders.push_back(MW_TEST_DATA_DIR "/game/minigame_frame/noexitscript"); }
};

class MinigameWithoutLayout : public MinigameFrameTest
{
protected:
    // Replaces the last folder, the frame's own, instead of mounting over it. So the minigame's
    // files come from nolayout alone: a config but no layout.
    MinigameWithoutLayout() { folders.back() = MW_TEST_DATA_DIR "/game/minigame_frame/nolayout"; }
};
}

TEST_F(MinigameWithoutExitScript, AnOnExitWithoutScriptStopsTheReadingAndKeepsWhatCameBefore)
{
    playIntoMinigame();
    TestFrame::Minigame* top = minigame();
    ASSERT_NE(top, nullptr);
    // The config counts as unread, yet the enter script was read. The reading stopped at onExit,
    // so exit and finish stay empty.
    EXPECT_FALSE(top->configLoaded);
    EXPECT_TRUE(top->layoutLoaded);
    EXPECT_EQ(top->onEnterScript, "/minigames/test_frame/scripts/enter");
    EXPECT_EQ(top->onExitScript, "");
    EXPECT_EQ(top->onFinishScript, "");
    // With its config unread the minigame stays in Init, yet its exit still leaves.
    EXPECT_NE(game->state<TestFrame::Init>(), nullptr);
    newProbes();
    clickObject("exit");
    game->step();
    EXPECT_EQ(shown(), "square");
    EXPECT_FALSE(contains(newProbes(), "onExit"));
}

TEST_F(MinigameWithoutLayout, AnEmptySceneCanStillBeLeftSkippedAndCheatSolved)
{
    Fsm& machine = playIntoMinigame();
    ASSERT_NE(minigame(), nullptr);
    EXPECT_TRUE(minigame()->configLoaded);
    EXPECT_FALSE(minigame()->layoutLoaded);
    EXPECT_TRUE(minigame()->getSceneRoot()->getChildren().empty());
    EXPECT_NE(game->state<TestFrame::Init>(), nullptr);
    // Clicks into an empty scene in Init change nothing.
    game->click(300, 300);
    game->step(3);
    EXPECT_NE(game->state<TestFrame::Init>(), nullptr);

    // A script's exitMinigame leaves even with no scene to click.
    runScriptString("exitMinigame()", "/minigames/test_frame/leave");
    game->step();
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");

    takeCandle();
    enterMinigame();
    game->step();
    skipThroughScript();
    EXPECT_TRUE(record.solved);
    // A skip leaves exitReason 1; the cheat below leaves 0.
    EXPECT_EQ(minigame()->exitReason, boost::optional<int>(1));

    // The record is reset so that the cheat's solve cannot be mistaken for the skip's.
    resetRecord();
    // Handled at once, so the minigame can be entered again with no step between.
    machine.processEvent(FsmEvents::ExitMinigame());
    enterMinigame();
    game->step();
    machine.cheatsEnabled = true;
    game->press(keyF1);
    game->step();
    EXPECT_TRUE(record.solved);
    EXPECT_EQ(minigame()->exitReason, boost::optional<int>(0));
}

TEST_F(MinigameFrameTest, TheMinigameDrawsItsLayoutUnderTheHud)
{
    playIntoMinigame();
    game->step();
    const ReadbackFrame frame = game->frame();
    struct Case
    {
        const char* object;
        unsigned rgb;
    };
    // Each object's centre must show its own layout colour, so the layout is drawn and nothing
    // covers those points.
    const Case cases[] = {{"lever", 0xC82828u}, {"box", 0x28A03Cu}, {"exit", 0x283CC8u}, {"decoration", 0xDCC828u}};
    for (const Case& c : cases)
    {
        const std::pair<int, int> at = GameDriver::centreOf(*object(c.object));
        EXPECT_EQ(DrawRig::rgb(frame.at(at.first, at.second)), c.rgb) << c.object;
    }
    EXPECT_EQ(DrawRig::rgb(frame.at(100, 100)), 0x203040u) << "the background";
    // The HUD's strip lies over the background, which shows just above it.
    EXPECT_EQ(DrawRig::rgb(frame.at(500, 640)), 0x203040u);
    // The strip's back, under the open zone's almost clear picture, which may darken it by a step.
    for (const unsigned x : {200u, 820u})
    {
        // Shifts of 16, 8 and 0 take red, green and blue in turn. Each channel may differ by at
        // most 1 from the strip's back colour.
        const unsigned rgb = DrawRig::rgb(frame.at(x, 740));
        for (const int shift : {16, 8, 0})
        {
            const int got = static_cast<int>((rgb >> shift) & 0xFFu);
            const int back = static_cast<int>((0x241E1Au >> shift) & 0xFFu);
            EXPECT_LE(std::abs(got - back), 1) << x << std::hex << " " << rgb;
        }
    }
}

// Closed, a minigame lets go of its pictures, except one that another user still holds; entered again,
// it loads them again and draws as the first time.
TEST_F(MinigameFrameTest, AClosedMinigameLetsGoOfItsPicturesAndDrawsThemAgainWhenEnteredAgain)
{
    playIntoMinigame();
    game->step();
    const char* const lever = "/minigames/test_frame/lever";
    const char* const decoration = "/minigames/test_frame/decoration";
    // While the minigame is shown, its lever picture is in the texture cache.
    EXPECT_TRUE(textureMan->isCached(lever));
    // Holding a reference makes the test a second user of the decoration's picture, so closing
    // must keep it.
    const boost::intrusive_ptr<Texture> held = textureMan->get(decoration);
    ASSERT_TRUE(held);

    clickObject("exit");
    game->step(2);
    ASSERT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");
    // Closing drops the minigame's own pictures that nothing else holds.
    EXPECT_FALSE(textureMan->isCached(lever));
    EXPECT_FALSE(textureMan->isCached("/minigames/test_frame/background"));
    EXPECT_EQ(textureMan->get(decoration), held) << "its other user still holds it";
    EXPECT_TRUE(textureMan->isCached("/locations/square/background")) << "the location's picture stays";

    enterMinigame();
    // The pointer, left on the exit by the click, out of the way of the pixels read.
    game->moveMouse(40, 400);
    game->step(2);
    ASSERT_NE(minigame(), nullptr);
    // Entering again loads the lever anew, and the held decoration is the very same texture.
    EXPECT_TRUE(textureMan->isCached(lever));
    EXPECT_EQ(textureMan->get(decoration), held);
    const ReadbackFrame frame = game->frame();
    const std::pair<const char*, unsigned> colours[] = {
        {"lever", 0xC82828u}, {"box", 0x28A03Cu}, {"exit", 0x283CC8u}, {"decoration", 0xDCC828u}};
    for (const auto& c : colours)
    {
        const std::pair<int, int> at = GameDriver::centreOf(*object(c.first));
        EXPECT_EQ(DrawRig::rgb(frame.at(at.first, at.second)), c.second) << c.first;
    }
    EXPECT_EQ(DrawRig::rgb(frame.at(100, 100)), 0x203040u) << "the background";
}

TEST_F(MinigameFrameTest, AHeldSoundPlaysOnUntilTheTestEndsItAndItsHookRunsInTheNextFrame)
{
    playIntoMinigame();
    // The sound is held before the click, so the box's sound never ends by itself.
    game->holdSound(TestFrame::boxSound);
    clickObject("box");
    game->step(10);
    EXPECT_EQ(game->heldSounds(), std::vector<std::string>{TestFrame::boxSound});
    EXPECT_EQ(record.boxSoundsEnded, 0);
    // Other sounds end as ever.
    clickObject("lever");
    game->step(2);
    EXPECT_EQ(game->heldSounds(), std::vector<std::string>{TestFrame::boxSound});

    // Ending a sound that is not held fails and changes nothing.
    EXPECT_FALSE(game->endSound("sound/sfx/mg/mg_finish")) << "not held";
    ASSERT_TRUE(game->endSound(TestFrame::boxSound));
    EXPECT_EQ(record.boxSoundsEnded, 0) << "the hook waits for the frame";
    game->step();
    EXPECT_EQ(record.boxSoundsEnded, 1);
    EXPECT_TRUE(game->heldSounds().empty());
    // Once ended, the sound is no longer held, so a second end finds nothing.
    EXPECT_FALSE(game->endSound(TestFrame::boxSound));
}

namespace
{
int countOf(const std::vector<std::string>& list, const std::string& item)
{
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}
}

TEST_F(MinigameFrameTest, TheStepsAMinigameHidesChangeOnlyWhatTheyName)
{
    Fsm& machine = playIntoMinigame();
    // Every release asks the scenario once to end a hint; the minigame's own handler asks again unless
    // the minigame keeps the hint.
    game->click(100, 100);
    game->step();
    // Two removals: the scenario's and the minigame's handler's.
    EXPECT_EQ(record.hintRemovals, 2);
    record.keepsHint = true;
    record.hintRemovals = 0;
    game->click(100, 100);
    game->step();
    EXPECT_EQ(record.hintRemovals, 1);

    // "exit" leaves only when the minigame lets it; otherwise it is a click on nothing.
    record.exitBlocked = true;
    events.clear();
    clickObject("exit");
    game->step();
    EXPECT_EQ(events, std::vector<std::string>{"IdleClick"});
    EXPECT_NE(minigame(), nullptr);
    record.exitBlocked = false;

    // The right button and the pointer's moves reach their own steps.
    const int moves = record.pointerMoves;
    game->rightClick(300, 300);
    // One right click gives two button events, the press and the release.
    EXPECT_EQ(record.rightButtonEvents, 2);
    EXPECT_EQ(record.rightClicks, 1) << "a press and its release";
    EXPECT_EQ(record.pointerMoves, moves + 1) << "the click's move";
    // A right press is forgotten by input while busy: its later release clicks nothing.
    machine.onRightButtonDown(*machine.window, 300, 300);
    minigame()->busy = true;
    machine.onRightButtonUp(*machine.window, 300, 300);
    minigame()->busy = false;
    // The release after busy has ended also finds no press to complete.
    machine.onRightButtonUp(*machine.window, 300, 300);
    EXPECT_EQ(record.rightClicks, 1);

    // The frame step runs once per frame number, the finish step after the finish, the Reinit step
    // before Control starts over.
    const int steps = record.frameSteps;
    game->step(3);
    EXPECT_EQ(record.frameSteps, steps + 3);
    // The same new frame number twice: only the first update runs the frame step, so the count is
    // 4 rather than 5.
    machine.processEvent(FsmEvents::Update(machine.frameNumber + 100, 0.0));
    machine.processEvent(FsmEvents::Update(machine.frameNumber + 100, 0.0));
    EXPECT_EQ(record.frameSteps, steps + 4);
    events.clear();
    clickObject("lever");
    game->step(2);
    // The lever's finish runs the after-finish step once.
    EXPECT_EQ(record.afterFinishSteps, 1);
    EXPECT_EQ(record.reinits, 0);
    // Reinit is handled at once and takes the minigame back to Init; the next step takes it on to
    // Idle.
    machine.processEvent(TestFrame::Reinit());
    EXPECT_EQ(record.reinits, 1);
    EXPECT_NE(game->state<TestFrame::Init>(), nullptr);
    game->step();
    EXPECT_NE(game->state<TestFrame::Idle>(), nullptr);
    // Starting Control over does not finish again: Finish was sent once.
    EXPECT_EQ(countOf(events, "Finish"), 1);
}

TEST_F(MinigameFrameTest, AReaderOfItsOwnThatThrowsAPlainErrorLeavesAMinigameThatCanBeLeft)
{
    // Set before entering, so that the minigame's reader throws while it loads.
    record.readerThrows = true;
    playIntoMinigame();
    ASSERT_NE(minigame(), nullptr);
    // The throw leaves the config unread, but the layout still loads.
    EXPECT_FALSE(minigame()->configLoaded);
    EXPECT_TRUE(minigame()->layoutLoaded);
    EXPECT_TRUE(record.entered);
    EXPECT_NE(game->state<TestFrame::Init>(), nullptr) << "the scene is shown, nothing plays";
    // Nothing plays in Init: the lever does not solve, and the exit still leaves.
    clickObject("lever");
    game->step(2);
    EXPECT_FALSE(record.solved);
    clickObject("exit");
    game->step();
    EXPECT_EQ(minigame(), nullptr);
    EXPECT_EQ(shown(), "square");
}
