#include "LeechesRig.h"

#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;

const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
const char* const comeUpSound = "sound/sfx/mg/leeches/mg_leeches_come_up";
const char* const thrownSound = "sound/sfx/mg/leeches/mg_leeches_thrown";
const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const popUpSound = "sound/sfx/sfx_reactive_pop_up";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}
}

TEST_F(LeechesTest, ThePlayerThrowsEveryLeechIntoTheSwampAcrossALeaveAndASavedGame)
{
    playToWell();
    ASSERT_TRUE(enterLeeches());
    ASSERT_TRUE(in<Idle>());
    ASSERT_TRUE(record().loaded);
    EXPECT_EQ(hint("on_enter"), game->machine().lastTextMessage()) << "how a leech is caught";
    EXPECT_TRUE(record().entered);
    for (const char* orange : {"orange_1", "orange_2", "orange_3"})
        EXPECT_TRUE(carries(orange)) << "the table's first click gave " << orange;
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    ASSERT_EQ(3u, control()->getTimers().size());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_LT(control()->getTimers()[i], 0.6) << i;
        EXPECT_FALSE(isUp(i)) << "down at the start";
    }

    // A leech comes up, heard, and is drawn on the cloth.
    int up = waitForLeech();
    ASSERT_GE(up, 0);
    EXPECT_GE(count(comeUpSound), 1);
    {
        const ReadbackFrame frame = game->frame();
        const std::pair<int, int> centre = GameDriver::centreOf(*leech(up));
        int dark = 0;
        for (int y = centre.second - 8; y < centre.second + 8; ++y)
            for (int x = centre.first - 20; x < centre.first + 20; ++x)
                dark += near(frame.at(x, y), 0x3C1E19, 24) ? 1 : 0;
        EXPECT_GT(dark, 100) << "the leech's pixels";
    }

    // Bare hands, the bucket, the cloth and the roll only give their hints.
    long clicks = count(idleClickSound);
    game->clickOn(*leech(up));
    game->step(3);
    EXPECT_EQ(hint("leech_click_no_blood_orange"), game->machine().lastTextMessage());
    EXPECT_EQ(clicks + 1, count(idleClickSound));
    clickObject("bucket");
    EXPECT_EQ(hint("bucket_click_leeches_still_there"), game->machine().lastTextMessage());
    clickObject("roll");
    EXPECT_EQ(hint("tablecloth_covered_with_leeches"), game->machine().lastTextMessage());
    EXPECT_FALSE(record().finished);

    // An object of no use put down on a leech that is up says so; put down elsewhere it says nothing.
    runScriptString("addInventoryObject('candle')", "/locations/well/test");
    game->step(30);
    ASSERT_TRUE(game->takeFromInventory(item("candle")));
    game->step(2);
    ASSERT_TRUE(in<FsmStates::UselessApply<FsmStates::LeechesPuzzleStates::Control>>());
    up = waitForLeech();
    ASSERT_GE(up, 0);
    game->clickOn(*leech(up));
    game->step(3);
    EXPECT_TRUE(in<Idle>());
    EXPECT_EQ(hint("use_wrong_item"), game->machine().lastTextMessage());
    ASSERT_TRUE(game->takeFromInventory(item("candle")));
    game->step(2);
    const long popUps = count(popUpSound);
    clickObject("swamp");
    EXPECT_TRUE(in<Idle>());
    EXPECT_EQ(popUps, count(popUpSound));

    // An orange takes a leech that is up; "exit" does not leave while it is held; the swamp takes it.
    ASSERT_TRUE(game->takeFromInventory(item("orange_1")));
    game->step(2);
    ASSERT_TRUE(in<ApplyBloodOrange>());
    up = waitForLeech();
    ASSERT_GE(up, 0);
    game->clickOn(*leech(up));
    game->step(3);
    ASSERT_TRUE(in<ApplyLeech>());
    EXPECT_TRUE(top()->leechHeld);
    EXPECT_FALSE(leech(up)->isVisible());
    EXPECT_EQ(hint("first_leech_caught"), game->machine().lastTextMessage());
    clickObject("exit");
    ASSERT_TRUE(top());
    EXPECT_TRUE(in<ApplyLeech>());
    EXPECT_EQ(hint("need_to_throw_leech_into_swamp"), game->machine().lastTextMessage());
    const long thrown = count(thrownSound);
    clickObject("swamp");
    EXPECT_TRUE(in<Idle>());
    EXPECT_FALSE(top()->leechHeld);
    EXPECT_TRUE(record().thrown[up]);
    EXPECT_FALSE(carries("orange_1"));
    EXPECT_EQ(thrown + 1, count(thrownSound));
    const int first = up;

    // Out through "exit" and back: the thrown leech stays away.
    clickObject("exit");
    ASSERT_FALSE(top());
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    ASSERT_TRUE(enterLeeches());
    EXPECT_TRUE(record().thrown[first]);
    clickObject("exit");
    ASSERT_TRUE(runUntilWell());

    // The game saves as it ends; the continued game resumes with the leech thrown.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilWell());
    EXPECT_TRUE(record().thrown[first]);
    ASSERT_TRUE(enterLeeches());
    EXPECT_FALSE(carries("orange_1")) << "the table gives the oranges once";

    // The second leech by hand; the story's moves catch the last one, with its own message, and throw
    // it, which solves the puzzle.
    ASSERT_TRUE(game->takeFromInventory(item("orange_2")));
    game->step(2);
    up = waitForLeech();
    ASSERT_GE(up, 0);
    EXPECT_NE(first, up) << "a thrown leech never comes up";
    game->clickOn(*leech(up));
    game->step(3);
    ASSERT_TRUE(in<ApplyLeech>());
    clickObject("swamp");
    EXPECT_FALSE(carries("orange_2"));
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(StoryMoves::catchLeech(*game));
    ASSERT_TRUE(in<ApplyLeech>());
    EXPECT_EQ(hint("last_leech_caught"), game->machine().lastTextMessage());
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(StoryMoves::throwEveryLeech(*game));
    EXPECT_FALSE(carries("orange_3"));
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(record().finished);
    EXPECT_EQ(hint("all_leeches_removed"), game->machine().lastTextMessage());
    EXPECT_FALSE(hud()->isSkipActive());

    // Left before the roll and entered again: the table says that the roll is what is left to click.
    clickObject("exit");
    ASSERT_TRUE(runUntilWell());
    ASSERT_TRUE(enterLeeches());
    EXPECT_EQ(hint("roll_up"), game->machine().lastTextMessage());

    // The cloth is stuck; the roll finishes the puzzle, once.
    clickObject("tablecloth");
    EXPECT_EQ(hint("tablecloth_stuck"), game->machine().lastTextMessage());
    ASSERT_TRUE(StoryMoves::playLeechesToWin(*game)) << "the roll";
    EXPECT_TRUE(record().finished);
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(top());
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_EQ("true end", probe("isInState('village.well.mg_leeches', 'clear'), 'end'")) << "onFinish ran";
    EXPECT_EQ(hint("cloth_rolled_up"), game->machine().lastTextMessage()) << "the roll's click worked";
    clicks = count(idleClickSound);
    clickObject("roll");
    EXPECT_EQ(clicks + 1, count(idleClickSound));
    EXPECT_EQ(1, count(finishSound));

    ASSERT_TRUE(StoryMoves::solveLeeches(*game)) << "on the finished table: out through \"exit\"";
    EXPECT_TRUE(atWell());
    EXPECT_EQ("win", game->lastPuzzleExit());
}

TEST_F(LeechesTest, TheSkipWaitsForTheOrangesThenThrowsEveryLeech)
{
    Fsm& machine = playToWell();
    runScriptString("gotoMinigameLeeches()", "/locations/well/test");
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameLeeches>(60));
    game->step(2);
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "no meter before the oranges were taken";
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top()->exitReason);
    clickObject("exit");
    ASSERT_TRUE(runUntilWell());

    ASSERT_TRUE(enterLeeches());
    // The entry's message, still up, goes first: the HUD skips nothing while a message shows.
    machine.removeTextMessage(false);
    game->step(2);
    ASSERT_TRUE(game->skipThroughHud());
    game->step(2);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(record().finished);
    EXPECT_EQ((std::vector<bool>{true, true, true}), record().thrown);
    for (const char* orange : {"orange_1", "orange_2", "orange_3"})
        EXPECT_FALSE(carries(orange)) << orange;
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(hint("cloth_rolled_up"), machine.lastTextMessage()) << "the finish's message, as after the roll";
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(in<Idle>()) << "Control started over";
    game->step(60);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(isUp(i)) << i;

    clickObject("exit");
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("skip", game->lastPuzzleExit());
}

TEST_F(LeechesTest, TheCheatWithAnOrangeInHandThrowsEveryLeechAndThenPassesOn)
{
    Fsm& machine = playToWell();
    ASSERT_TRUE(enterLeeches());

    // Leeches that play one shared set each sink when their own animation ends (the first set's 2 s, with
    // the frames that come up and report).
    auto& sets = const_cast<FsmStates::MinigameLeeches*>(top())->leechSets;
    ASSERT_EQ(3u, sets.size());
    sets[1] = sets[0];
    sets[2] = sets[0];
    std::vector<int> cameUp(3, -1);
    std::vector<int> durations;
    std::vector<bool> wasUp(3, false);
    for (int frame = 0; frame < 360; ++frame)
    {
        game->step();
        for (std::size_t i = 0; i < 3; ++i)
        {
            const bool now = isUp(i);
            if (now && !wasUp[i])
                cameUp[i] = frame;
            else if (!now && wasUp[i] && cameUp[i] >= 0)
                durations.push_back(frame - cameUp[i]);
            wasUp[i] = now;
        }
    }
    EXPECT_GE(durations.size(), 3u);
    for (int frames : durations)
        EXPECT_NEAR(122, frames, 2) << "up for its own animation";

    ASSERT_GE(waitForLeech(), 0);
    ASSERT_TRUE(game->takeFromInventory(item("orange_2")));
    game->step(2);
    ASSERT_TRUE(in<ApplyBloodOrange>());

    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(record().finished);
    EXPECT_EQ((std::vector<bool>{true, true, true}), record().thrown);
    for (const char* orange : {"orange_1", "orange_2", "orange_3"})
        EXPECT_FALSE(carries(orange)) << orange;
    EXPECT_EQ(hint("cloth_rolled_up"), machine.lastTextMessage()) << "the solve's message, then the finish's";
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(in<Idle>());
    EXPECT_FALSE(machine.attachedCursorAllowed) << "the orange is off the cursor";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(isUp(i)) << i;

    // The cheat on the finished puzzle passes on.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_EQ(1, count(finishSound));
    clickObject("exit");
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("win", game->lastPuzzleExit());
}
