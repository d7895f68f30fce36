#include "DoveCoteRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/TextConvert.h"
#include "engine/scene/SceneTexturedLine2d.h"
#include "game/fsm/FsmEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;
typedef std::vector<std::uint32_t> Rolls;

const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const putSound = "sound/sfx/sfx_inv_item_put";
const char* const seedsSound = "sound/sfx/mg/dove_cote/mg_seeds_use";
const char* const arrivedSound = "sound/sfx/mg/dove_cote/mg_dove_arrived";
const char* const goneSound = "sound/sfx/mg/dove_cote/mg_dove_gone";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

// What the player reads of a string-table text.
std::string readText(const std::string& text)
{
    return toNarrow(GetTextExt::instance().expandText(text));
}

testing::AssertionResult says(const std::string& text, std::initializer_list<const char*> words)
{
    const std::string shown = readText(text);
    for (const char* word : words)
        if (shown.find(word) == std::string::npos)
            return testing::AssertionFailure() << "\"" << shown << "\" does not say \"" << word << "\"";
    return testing::AssertionSuccess();
}
}

TEST_F(DoveCoteTest, ThePlayerLuresTheDoveLetsItEscapeWithAWrongRopeAndShutsItInWithTheRightOne)
{
    Fsm& machine = playIntoAttic();
    ASSERT_TRUE(game->clickLocationObject("seeds"));
    game->step(3);
    ASSERT_TRUE(game->clickLocationObject("rope"));
    game->step(3);
    ASSERT_TRUE(carried("seeds"));
    ASSERT_TRUE(carried("rope"));
    ASSERT_TRUE(enterCote());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(hint("no_dove_inside"), lastText());
    EXPECT_FALSE(hint("no_dove_inside").empty());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    const std::pair<int, int> first = centreOfRoll(1);
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(first.first, first.second));
    const std::pair<int, int> exit = GameDriver::centreOf(*object("exit"));
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(exit.first, exit.second));

    // Nothing works without the dove; the rope, taken too early, goes back.
    clickObject(pipe(1));
    EXPECT_EQ(hint("need_to_lure_dove_before_closing_the_doors"), lastText());
    EXPECT_EQ((std::vector<bool>{false, false}), record().doorClosed);
    clickRoll(1);
    EXPECT_EQ(hint("no_dove_inside"), lastText());
    takeFromInventory("rope");
    ASSERT_TRUE(inner<ApplyRope>());
    const long puts = count(putSound);
    clickRoll(1);
    EXPECT_EQ(hint("need_to_lure_dove_before_using_rope"), lastText());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(puts + 1, count(putSound));
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));

    // The seeds on the feeder, out of the strip: the dove comes after 1.5 s, busy meanwhile.
    takeFromInventory("seeds");
    ASSERT_TRUE(inner<ApplySeeds>());
    clickObject(object("bird_feeder"), 1);
    ASSERT_TRUE(inner<DoveFlying>());
    EXPECT_TRUE(top()->busy);
    EXPECT_TRUE(visible("seeds"));
    EXPECT_FALSE(carried("seeds"));
    EXPECT_EQ(1, count(seedsSound));
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(first.first, first.second));
    // A press before the flight, released while the dove flies: nothing.
    game->leftDown(first.first, first.second);
    wait(1.2);
    ASSERT_TRUE(inner<DoveFlying>());
    EXPECT_FALSE(inner<DoveFlying>()->hasStarted());
    EXPECT_FALSE(visible("dove"));
    game->leftUp(first.first, first.second);
    wait(0.35);
    ASSERT_TRUE(inner<DoveFlying>());
    EXPECT_TRUE(inner<DoveFlying>()->hasStarted());
    EXPECT_TRUE(visible("dove"));
    EXPECT_EQ(1, count(arrivedSound));
    ASSERT_TRUE(runUntilLeft<DoveFlying>(200));
    game->step(2);
    EXPECT_TRUE(record().doveInside);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_FALSE(visible("dove"));
    EXPECT_TRUE(visible("seeds"));
    EXPECT_EQ(hint("dove_appear"), lastText());
    EXPECT_FALSE(carried("seeds")) << "the seeds lie on the feeder only";

    // Something else of the strip, with the dove in: of no use; the text on the way back says so.
    ASSERT_TRUE(machine.addInventoryObject(item("sponge"), false));
    takeFromInventory("sponge");
    ASSERT_TRUE((inner<FsmStates::UselessApply<FsmStates::DoveCoteStates::Control>>()));
    clickRoll(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(hint("wrong_item_dove_inside"), lastText());

    // The rope wants every door shut; a pipe shuts its door, and the rope must start at a ring.
    takeFromInventory("rope");
    clickRoll(1);
    EXPECT_EQ(hint("need_to_close_all_doors_before_locking_them"), lastText());
    clickObject(pipe(1));
    EXPECT_EQ((std::vector<bool>{true, false}), record().doorClosed);
    EXPECT_FLOAT_EQ(1.0f, closedDoor(1)->getAlpha());
    EXPECT_FLOAT_EQ(0.0f, openDoor(1)->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, openDoor(2)->getAlpha());
    clickObject(closedDoor(1));
    EXPECT_EQ(hint("door_already_closed"), lastText());
    clickObject(pipe(2));
    EXPECT_TRUE(record().areAllDoorsClosed());
    takeFromInventory("rope");
    clickRoll(2);
    EXPECT_EQ(hint("wrong_start_roll"), lastText());
    EXPECT_TRUE(inner<Idle>());

    // Fastened at the last ring of the sequence, threaded to roll 3, back with a right click, on again.
    takeFromInventory("rope");
    clickRoll(6);
    EXPECT_EQ(hint("rope_secured_on_first_ring"), lastText());
    ASSERT_TRUE(inner<PullRope>());
    EXPECT_EQ(Rolls{5}, record().rope);
    EXPECT_TRUE(visible("rope_knot_06"));
    EXPECT_FALSE(visible("rope_knot_03"));
    EXPECT_TRUE(top()->ropeEnd->isVisible());
    EXPECT_TRUE(carried("rope"));
    clickRoll(3);
    ASSERT_TRUE(inner<PullRope>());
    EXPECT_EQ((Rolls{5, 2}), record().rope);
    EXPECT_EQ(hint("rope_help"), lastText());
    EXPECT_TRUE(record().ropeHelpShown);
    const std::pair<int, int> fourth = centreOfRoll(4);
    game->rightClick(fourth.first, fourth.second);
    game->step(3);
    ASSERT_TRUE(inner<PullRope>());
    EXPECT_EQ(Rolls{5}, record().rope);
    EXPECT_TRUE(carried("rope"));
    clickRoll(3);
    EXPECT_EQ((Rolls{5, 2}), record().rope);

    // Roll 6 lies beyond what is left of the rope; far off, the loose end stops at the rope's length.
    clickRoll(6);
    EXPECT_EQ(hint("rope_too_short"), lastText());
    EXPECT_EQ((Rolls{5, 2}), record().rope);
    game->moveMouse(60, 100);
    game->step(2);
    const PullRope* pulling = inner<PullRope>();
    ASSERT_TRUE(pulling);
    EXPECT_TRUE(pulling->isTooShort());
    EXPECT_NEAR(pulling->getMaxLength() - pulling->getPathLength(), top()->ropeEnd->getWidth(), 0.01f);

    // Roll 1, the other ring: a wrong rope (door 2 loose). The dove escapes through door 2 after 1.5 s,
    // which springs open, and the rope comes back.
    clickRoll(1, 1);
    EXPECT_EQ(hint("rope_secured_on_both_rings_wrong"), lastText());
    EXPECT_EQ((Rolls{5, 2, 0}), record().rope);
    EXPECT_FALSE(carried("rope"));
    game->step(2);
    ASSERT_TRUE(inner<WatchResults>());
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(first.first, first.second));
    wait(1.4);
    ASSERT_TRUE(inner<WatchResults>());
    EXPECT_FALSE(inner<WatchResults>()->getEscapeDoor());
    wait(0.2);
    ASSERT_TRUE(inner<WatchResults>());
    ASSERT_TRUE(inner<WatchResults>()->getEscapeDoor());
    EXPECT_EQ(1u, *inner<WatchResults>()->getEscapeDoor()) << "the only door the rope does not lock";
    EXPECT_EQ((std::vector<bool>{true, false}), record().doorClosed);
    ASSERT_TRUE(runUntilLeft<WatchResults>(400));
    game->step(2);
    EXPECT_EQ(1, count(goneSound));
    EXPECT_FALSE(record().doveInside);
    EXPECT_FALSE(visible("seeds"));
    EXPECT_TRUE(carried("seeds")) << "back in the strip, to lure the dove again";
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));
    EXPECT_EQ(hint("dove_escaped"), lastText());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FLOAT_EQ(1.0f, openDoor(2)->getAlpha());
    EXPECT_FLOAT_EQ(0.0f, closedDoor(2)->getAlpha());
    EXPECT_FALSE(record().solved);

    // Lured again (through door 2, the open one), door 2 shut and the right rope, as the story's player
    // does it; the result waited out, then out to the attic.
    ASSERT_TRUE(StoryMoves::solveDoveCote(*game));
    EXPECT_EQ(2, count(arrivedSound));
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(record().isRopeCorrect());
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(1, count(goneSound)) << "no flight";
    EXPECT_FALSE(carried("rope"));
    EXPECT_FALSE(carried("seeds"));
    EXPECT_EQ("win", lastPuzzleExit());

    // Back in (the attic's cote no longer opens it): the rope is secured, no meter.
    ASSERT_TRUE(enterSolvedCote());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(first.first, first.second)) << "the rope is secured";
    clickExit();
    (void)machine;
}

// The game ends while the dove flies in to the seeds just laid, which left the strip: in the continued
// game no dove is inside, and the seeds are back in the strip rather than lost on the feeder, which the
// entry says rather than letting them turn up in silence.
TEST_F(DoveCoteTest, SeedsLaidForADoveThatNeverCameAreBackInTheStrip)
{
    playIntoAttic({"rope", "seeds"});
    ASSERT_TRUE(enterCote());
    takeFromInventory("seeds");
    clickObject(object("bird_feeder"), 1);
    ASSERT_TRUE(inner<DoveFlying>());
    ASSERT_FALSE(carried("seeds"));

    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilAttic());
    EXPECT_FALSE(record().doveInside);
    ASSERT_TRUE(enterCote());
    EXPECT_TRUE(carried("seeds"));
    EXPECT_FALSE(visible("seeds")) << "the feeder is empty";
    EXPECT_FALSE(hint("seeds_returned").empty());
    EXPECT_EQ(hint("seeds_returned"), lastText());
    // Entered again with the seeds in the strip, the entry says what to do as ever.
    clickExit();
    ASSERT_TRUE(enterCote());
    EXPECT_EQ(hint("no_dove_inside"), lastText());
    lureDove();
    EXPECT_FALSE(carried("seeds"));
}

// The sample's cote with a seventh roll and a third lock pipe beyond its configuration.
class DoveCoteExtraObjectsTest : public DoveCoteTest
{
protected:
    DoveCoteExtraObjectsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/dove_cote/extra_objects"); }
};

TEST_F(DoveCoteExtraObjectsTest, ObjectsBeyondTheConfigurationAreIdleAndTheHudSkipNeedsBothItems)
{
    Fsm& machine = playIntoAttic({"rope"});
    ASSERT_TRUE(enterCote());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "the seeds were never taken";

    // Roll 7 and pipe 3 are idle clicks: no click sound, the idle cursor.
    ASSERT_TRUE(roll(7));
    ASSERT_TRUE(pipe(3));
    const char* const clickSound = FsmStates::MinigameDoveCote::clickSound;
    const std::pair<int, int> seventh = centreOfRoll(7);
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(seventh.first, seventh.second));
    const std::pair<int, int> third = GameDriver::centreOf(*pipe(3));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(third.first, third.second));
    // The game itself clicks on every click; a roll or a pipe of the cote clicks once more.
    long before = count(clickSound);
    clickRoll(7);
    const long idleClicks = count(clickSound) - before;
    before = count(clickSound);
    clickObject(pipe(3));
    EXPECT_EQ(idleClicks, count(clickSound) - before);
    EXPECT_EQ(hint("no_dove_inside"), lastText());
    before = count(clickSound);
    clickObject(pipe(1));
    EXPECT_EQ(idleClicks + 1, count(clickSound) - before);
    EXPECT_EQ(hint("need_to_lure_dove_before_closing_the_doors"), lastText());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().solved);
    clickExit();

    ASSERT_TRUE(machine.addInventoryObject(item("seeds"), false));
    ASSERT_TRUE(enterCote());
    ASSERT_TRUE(hud()->isSkipActive());
    // The entry's text lies over the skip button until it goes.
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top()) << "the minigame stays";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(carried("rope"));
    EXPECT_FALSE(carried("seeds"));
    EXPECT_TRUE(inner<Idle>()) << "rebuilt from Init";
    EXPECT_TRUE(record().doveInside) << "a skipped cote stands as a won one";

    // The cheat on a solved cote is passed on: nothing changes.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_EQ(1, count(finishSound));
    clickExit();
    EXPECT_EQ("skip", lastPuzzleExit());
}

TEST_F(DoveCoteTest, TheDoveAndTheDoorsStayAcrossALeaveAndASavedGameWhileALeftRopeComesBack)
{
    playIntoAttic({"rope", "seeds"});
    ASSERT_TRUE(enterCote());
    lureDove();
    clickObject(pipe(1));
    ASSERT_EQ((std::vector<bool>{true, false}), record().doorClosed);
    clickExit();
    EXPECT_EQ("user_request", lastPuzzleExit());

    // Back in: the dove and the shut door are there, and the entry says what to do, in words that hold
    // with the dove inside as well.
    ASSERT_TRUE(enterCote());
    EXPECT_EQ(hint("no_dove_inside"), lastText());
    EXPECT_TRUE(record().doveInside);
    EXPECT_TRUE(visible("seeds"));
    EXPECT_FLOAT_EQ(1.0f, closedDoor(1)->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, openDoor(2)->getAlpha());

    // Pulling the rope: the threaded segment and the loose end are drawn with the rope's picture.
    clickObject(pipe(2));
    takeFromInventory("rope");
    clickRoll(1);
    clickRoll(3);
    ASSERT_TRUE(inner<PullRope>());
    ASSERT_EQ((Rolls{0, 2}), record().rope);
    const std::pair<int, int> a = centreOfRoll(1);
    const std::pair<int, int> b = centreOfRoll(3);
    const std::pair<int, int> c = centreOfRoll(5);
    game->moveMouse(c.first, c.second);
    game->step(3);
    const ReadbackFrame frame = game->frame();
    ASSERT_GT(frame.width, 0u);
    const std::uint32_t rope = 0xCDA046;
    EXPECT_TRUE(near(frame.at((a.first + b.first) / 2, (a.second + b.second) / 2), rope, 40))
        << std::hex << frame.at((a.first + b.first) / 2, (a.second + b.second) / 2);
    EXPECT_TRUE(near(frame.at((b.first + c.first) / 2, (b.second + c.second) / 2), rope, 40))
        << std::hex << frame.at((b.first + c.first) / 2, (b.second + c.second) / 2);
    EXPECT_FALSE(near(frame.at((a.first + b.first) / 2, (a.second + b.second) / 2 - 40), rope, 40)) << "the sky";

    // Left while pulling: the rope comes back and its path is cleared.
    clickExit();
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));
    ASSERT_TRUE(enterCote());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(visible("rope_knot_01"));
    clickExit();

    // The game saves as it ends; the continued game has the dove and both doors shut.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilAttic());
    EXPECT_TRUE(record().entered);
    EXPECT_TRUE(record().doveInside);
    EXPECT_EQ((std::vector<bool>{true, true}), record().doorClosed);
    ASSERT_TRUE(enterCote());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FLOAT_EQ(1.0f, closedDoor(2)->getAlpha());

    // Fastened at roll 1 and right-clicked off again: the rope goes back with the put sound.
    takeFromInventory("rope");
    clickRoll(1);
    ASSERT_TRUE(inner<PullRope>());
    const long putsBefore = count(putSound);
    const std::pair<int, int> fifth = centreOfRoll(5);
    game->rightClick(fifth.first, fifth.second);
    game->step(3);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().rope.empty());
    EXPECT_EQ(putsBefore + 1, count(putSound));
    EXPECT_TRUE(carried("rope"));
    EXPECT_FALSE(top()->ropeEnd->isVisible());
    EXPECT_FALSE(visible("rope_knot_01"));

    // The rolls refuse what the rope cannot do: its ring again, the roll it ends on, a locked pipe; the
    // roll before the last steps back.
    takeFromInventory("rope");
    clickRoll(1);
    clickRoll(2);
    ASSERT_EQ((Rolls{0, 1}), record().rope);
    clickRoll(1);
    EXPECT_EQ(hint("ring_already_used"), lastText());
    clickRoll(2);
    EXPECT_EQ((Rolls{0, 1}), record().rope);
    clickRoll(3);
    EXPECT_EQ((Rolls{0, 1, 2}), record().rope);
    clickRoll(2);
    EXPECT_EQ((Rolls{0, 1}), record().rope) << "stepped back";
    game->rightClick(fifth.first, fifth.second);
    game->step(3);
    ASSERT_EQ(Rolls{0}, record().rope);
    ASSERT_TRUE(inner<PullRope>());
    clickRoll(3);
    clickRoll(1);
    EXPECT_EQ(hint("pipe_already_locked"), lastText());
    EXPECT_EQ((Rolls{0, 2}), record().rope);
    clickRoll(5);
    EXPECT_EQ((Rolls{0, 2, 4}), record().rope);
    EXPECT_TRUE(visible("rope_knot_05"));
    EXPECT_FALSE(visible("rope_knot_02"));
    ASSERT_NE(top()->ropeTiles[0][2], nullptr);
    EXPECT_TRUE(top()->ropeTiles[0][2]->isVisible());
    EXPECT_EQ(top()->ropeTiles[2][0], nullptr) << "one tile for both orders";
    EXPECT_FALSE(top()->ropeTiles[0][1]->isVisible()) << "the segments taken off";
    EXPECT_FALSE(top()->ropeTiles[1][2]->isVisible());
    // Taken off roll by roll, the rope comes back.
    for (int click = 0; click < 3; ++click)
    {
        game->rightClick(fifth.first, fifth.second);
        game->step(3);
    }
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));

    // A pipe opens its door again; a click on the open door lets the dove out, never through that door.
    clickObject(pipe(2));
    EXPECT_EQ((std::vector<bool>{true, false}), record().doorClosed);
    clickObject(openDoor(2), 1);
    ASSERT_TRUE(inner<WatchResults>());
    wait(1.6);
    ASSERT_TRUE(inner<WatchResults>());
    ASSERT_TRUE(inner<WatchResults>()->getEscapeDoor());
    EXPECT_EQ(0u, *inner<WatchResults>()->getEscapeDoor());
    EXPECT_EQ((std::vector<bool>{false, false}), record().doorClosed) << "door 1 springs open";
    ASSERT_TRUE(runUntilLeft<WatchResults>(400));
    game->step(2);
    EXPECT_FALSE(record().doveInside);
    EXPECT_EQ(hint("dove_escaped"), lastText());
    EXPECT_TRUE(carried("rope"));
    EXPECT_FALSE(visible("seeds"));
    EXPECT_FALSE(WatchResults::clickedDoor);
}

// One lock pair, the rings at rolls 1 and 2, no delay.
class DoveCoteOnePairTest : public DoveCoteTest
{
protected:
    DoveCoteOnePairTest() { folders.push_back(MW_TEST_DATA_DIR "/game/dove_cote/one_pair"); }
};

TEST_F(DoveCoteOnePairTest, SavedProgressThatCannotHappenInPlayStillEndsAndTheOnlyDoorLetsTheDoveOut)
{
    playIntoAttic({"rope", "seeds"});
    // A save that play cannot make: the door shut without the dove, and a rope longer than the rope.
    record().doorClosed = {true};
    record().rope = {0, 2, 4};
    ASSERT_TRUE(enterCote());
    ASSERT_EQ(1u, record().locks.size());
    const PullRope* pulling = inner<PullRope>();
    ASSERT_TRUE(pulling);
    ASSERT_GT(pulling->getPathLength(), pulling->getMaxLength());
    game->moveMouse(500, 500);
    game->step(2);
    EXPECT_TRUE(inner<PullRope>()->isTooShort());
    EXPECT_EQ(0.0f, top()->ropeEnd->getWidth()) << "no negative width";
    clickRoll(4);
    EXPECT_EQ(hint("rope_too_short"), lastText());
    const std::pair<int, int> sixth = centreOfRoll(6);
    for (int click = 0; click < 3; ++click)
    {
        game->rightClick(sixth.first, sixth.second);
        game->step(3);
    }
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));

    // Seeds with no delay and no open door: the dove is there at once, without a flight.
    takeFromInventory("seeds");
    clickObject(object("bird_feeder"), 2);
    EXPECT_TRUE(record().doveInside);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(0, count(arrivedSound));
    EXPECT_EQ(hint("dove_appear"), lastText());

    // The pipe opens the only door; a click on it lets the dove out through it.
    clickObject(pipe(1));
    ASSERT_EQ(std::vector<bool>{false}, record().doorClosed);
    clickObject(openDoor(1), 1);
    ASSERT_TRUE(inner<WatchResults>());
    wait(1.6);
    ASSERT_TRUE(inner<WatchResults>());
    ASSERT_TRUE(inner<WatchResults>()->getEscapeDoor());
    EXPECT_EQ(0u, *inner<WatchResults>()->getEscapeDoor());
    ASSERT_TRUE(runUntilLeft<WatchResults>(400));
    game->step(2);
    EXPECT_FALSE(record().doveInside);
    EXPECT_EQ(1, count(goneSound));
    EXPECT_EQ(hint("dove_escaped"), lastText());
}

// A rope led the long way round runs out before the other ring. The word says how to go on: a right click
// takes it back a roll, and leaving the cote and coming back gives the whole rope back to lay anew, the
// dove and the shut doors kept.
TEST_F(DoveCoteTest, ARopeThatRunsOutSaysHowToTakeItBackOrStartItAgain)
{
    playIntoAttic({"rope", "seeds"});
    ASSERT_TRUE(enterCote());
    lureDove();
    clickObject(pipe(1));
    clickObject(pipe(2));
    ASSERT_TRUE(record().areAllDoorsClosed());
    takeFromInventory("rope");
    for (int number = 1; number <= 5; ++number)
        clickRoll(number);
    ASSERT_TRUE(inner<PullRope>());
    ASSERT_EQ((Rolls{0, 1, 2, 3, 4}), record().rope);
    clickRoll(6);
    EXPECT_EQ(hint("rope_too_short"), lastText());
    EXPECT_TRUE(says(lastText(), {"Right-click", "leave", "come back"}));
    ASSERT_EQ((Rolls{0, 1, 2, 3, 4}), record().rope);

    // A right click gives back a roll's length: the roll it went to instead is in reach.
    const std::pair<int, int> sixth = centreOfRoll(6);
    game->rightClick(sixth.first, sixth.second);
    game->step(3);
    ASSERT_EQ((Rolls{0, 1, 2, 3}), record().rope);
    clickRoll(5);
    EXPECT_EQ((Rolls{0, 1, 2, 3, 4}), record().rope);
    clickRoll(6);
    EXPECT_EQ(hint("rope_too_short"), lastText());

    // Out and back in: the rope is back in the strip, off every roll, and goes on a ring anew.
    clickExit();
    ASSERT_TRUE(enterCote());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().rope.empty());
    EXPECT_TRUE(carried("rope"));
    EXPECT_FALSE(visible("rope_knot_02"));
    EXPECT_TRUE(record().doveInside);
    EXPECT_TRUE(record().areAllDoorsClosed());
    takeFromInventory("rope");
    clickRoll(1);
    ASSERT_TRUE(inner<PullRope>());
    EXPECT_EQ(Rolls{0}, record().rope);
    clickExit();
}

// The hint bottle's word on the cote adds to what the cote says on entry: where it stands, as every hint
// of the manor says, and what the rope must do at the pipes, which the marks on the rolls show.
TEST_F(DoveCoteTest, TheHintSaysWhereTheCoteIsAndWhatItsRopeMustDoAtThePipes)
{
    playIntoAttic();
    ASSERT_TRUE(stringBase);
    const std::string bottle = stringBase->get(Name<StringBase>("hints/attic/doves/lure"));
    EXPECT_NE(readText(hint("no_dove_inside")), readText(bottle));
    EXPECT_TRUE(says(bottle, {"attic", "marked rolls"}));
}
