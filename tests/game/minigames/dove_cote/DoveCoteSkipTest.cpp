#include "DoveCoteRig.h"

#include "engine/scene/SceneTexturedLine2d.h"
#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

struct FlightCase : NamedCase
{
    // The dove flying out through a door rather than in to the seeds.
    bool escaping;
    // The HUD's skip rather than the cheat.
    bool throughHud;
};

class DoveCoteSkipTest : public DoveCoteTest, public testing::WithParamInterface<FlightCase>
{
};

// The dove is in the air when the puzzle is skipped: the solved cote shows no dove, as it shows when
// entered again, long after the flight would have ended.
TEST_P(DoveCoteSkipTest, ASkipDuringTheDovesFlightLeavesNoDoveInTheAir)
{
    const FlightCase& flight = GetParam();
    Fsm& machine = playIntoAttic({"seeds", "rope"});
    ASSERT_TRUE(enterCote());
    if (flight.escaping)
        lureDove();
    // The hints lie over the HUD's skip button.
    machine.removeTextMessage(false);
    wait(1.0);
    if (flight.escaping)
    {
        clickObject(openDoor(1), 1);
        ASSERT_TRUE(inner<WatchResults>());
        for (int frame = 0; frame < 400 && inner<WatchResults>() && !visible("dove"); ++frame)
            game->step();
        ASSERT_TRUE(inner<WatchResults>());
    }
    else
    {
        takeFromInventory("seeds");
        clickObject(object("bird_feeder"), 1);
        for (int frame = 0; frame < 400 && inner<DoveFlying>() && !visible("dove"); ++frame)
            game->step();
        ASSERT_TRUE(inner<DoveFlying>());
    }
    ASSERT_TRUE(visible("dove"));
    game->step(10);
    const bool insideBefore = record().doveInside;

    if (flight.throughHud)
        ASSERT_TRUE(game->skipThroughHud());
    else
    {
        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        game->step(3);
    }
    ASSERT_TRUE(inner<Idle>()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(record().doveInside) << (insideBefore ? "stays inside" : "shut in by the skip");
    EXPECT_FALSE(visible("dove"));
    EXPECT_FALSE(carried("rope"));
    EXPECT_FALSE(carried("seeds"));
    EXPECT_EQ(1, count(finishSound));
    // Long after the flight would have ended, where the dove was last put.
    wait(3.0);
    EXPECT_FALSE(visible("dove"));
    const std::pair<int, int> at = GameDriver::centreOf(*object("dove"));
    const ReadbackFrame skipped = game->frameWithPointerAside();

    clickExit();
    ASSERT_TRUE(enterSolvedCote());
    EXPECT_FALSE(visible("dove"));
    EXPECT_EQ(0u, game->frameWithPointerAside().countDifferences(skipped, at.first - 20, at.second - 20, 40, 40));
}

INSTANTIATE_TEST_SUITE_P(Flights, DoveCoteSkipTest,
                         testing::Values(FlightCase{{"HudSkipDuringTheEscape"}, true, true},
                                         FlightCase{{"CheatDuringTheEscape"}, true, false},
                                         FlightCase{{"CheatDuringTheArrival"}, false, false}),
                         testing::PrintToStringParamName());

struct SkipMoment : NamedCase
{
    // Seeds on the feeder and the dove's arrival waited out.
    bool lured;
    // Pipes clicked (numbers from 1) once the dove is inside.
    std::vector<int> pipes;
    // Rolls the rope is threaded over (numbers from 1); the rope then hangs on the cursor.
    std::vector<int> rolls;
    // A click on this open door (0: none): the dove escapes through another, whose shut door fades open.
    int openDoorClicked;
};

class DoveCoteSkipMomentTest : public DoveCoteTest, public testing::WithParamInterface<SkipMoment>
{
};

// Whatever the player had done, the HUD's skip leaves the cote as a won one stands: the dove inside by
// its seeds, both doors shut with their pipes up, the rope run over the rings and the pipes' rolls, no
// rope on the cursor and no door still fading; the finish says so, and the attic's cote shows it done.
TEST_P(DoveCoteSkipMomentTest, ASkippedCoteLooksAsAWonOne)
{
    const SkipMoment& moment = GetParam();
    Fsm& machine = playIntoAttic({"seeds", "rope"});
    ASSERT_TRUE(locationObject("rope") && locationObject("rope")->visible) << "given, not picked up";
    ASSERT_TRUE(enterCote());
    if (moment.lured)
        lureDove();
    for (int number : moment.pipes)
        clickObject(pipe(number));
    if (!moment.rolls.empty())
    {
        takeFromInventory("rope");
        for (int number : moment.rolls)
            clickRoll(number);
        ASSERT_TRUE(inner<PullRope>());
        ASSERT_TRUE(machine.attachedCursorSprite && machine.attachedCursorSprite->isVisible());
    }
    if (moment.openDoorClicked)
    {
        clickObject(openDoor(moment.openDoorClicked), 1);
        ASSERT_TRUE(inner<WatchResults>());
        // Judged after 1.5 s; the shut door then fades open over a second.
        wait(1.8);
        ASSERT_TRUE(inner<WatchResults>());
        ASSERT_FALSE(record().doorClosed[0]) << "door 1 fades open";
    }
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_EQ(hint("finished"), lastText());
    // Long enough for any fade or flight begun before the skip to have ended.
    wait(3.0);

    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(record().doveInside);
    EXPECT_EQ((std::vector<bool>{true, true}), record().doorClosed);
    EXPECT_TRUE(record().isRopeCorrect());
    EXPECT_TRUE(visible("seeds"));
    EXPECT_FALSE(visible("dove"));
    EXPECT_FALSE(visible("rope")) << "no loose rope end";
    for (int door = 1; door <= 2; ++door)
    {
        EXPECT_FLOAT_EQ(1.0f, closedDoor(door)->getAlpha()) << door;
        EXPECT_FLOAT_EQ(0.0f, openDoor(door)->getAlpha()) << door;
        EXPECT_EQ(top()->lockPipeUpPictures[door - 1].get(), pipe(door)->getPicture()) << door;
    }
    for (int number = 1; number <= 6; ++number)
    {
        const bool onRope = number != 2 && number != 4;
        EXPECT_EQ(onRope, visible(numbered("rope_knot_", number))) << number;
    }
    ASSERT_TRUE(top()->ropeTiles[0][2] && top()->ropeTiles[2][4] && top()->ropeTiles[4][5]);
    EXPECT_TRUE(top()->ropeTiles[0][2]->isVisible() && top()->ropeTiles[2][4]->isVisible() &&
                top()->ropeTiles[4][5]->isVisible());
    EXPECT_FALSE(machine.attachedCursorSprite && machine.attachedCursorSprite->isVisible()) << "no rope held";
    EXPECT_FALSE(carried("rope"));
    EXPECT_FALSE(carried("seeds"));

    // Back in the attic the cote stands done: a click says so and opens nothing. The rope and the seeds,
    // given here without a walk to them, no longer lie on the floor, as after a won cote.
    clickExit();
    EXPECT_EQ("skip", lastPuzzleExit());
    for (const char* name : {"rope", "seeds"})
    {
        ASSERT_TRUE(locationObject(name)) << name;
        EXPECT_FALSE(locationObject(name)->visible) << name;
    }
    ASSERT_TRUE(game->clickLocationObject("mg_dove_cote"));
    game->step(10);
    EXPECT_FALSE(top());
    EXPECT_EQ(stringBase->get(Name<StringBase>("locations/attic/dove_cote_done")), lastText());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DoveCoteSkipMomentTest,
    testing::Values(SkipMoment{{"BeforeAnything"}, false, {}, {}, 0},
                    SkipMoment{{"DoveInsideOneDoorShut"}, true, {2}, {}, 0},
                    SkipMoment{{"RopeOnTheCursor"}, true, {1, 2}, {1, 3}, 0},
                    SkipMoment{{"DoorFadingOpen"}, true, {1}, {}, 2}),
    testing::PrintToStringParamName());

// The player lures the dove and opens the cote before picking up the rope: the dove escapes, and the
// rope still lies in the attic rather than coming to the inventory.
TEST_F(DoveCoteTest, AnEscapeGivesNoRopeThatWasNeverTaken)
{
    playIntoAttic({"seeds"});
    ASSERT_TRUE(enterCote());
    lureDove();
    clickObject(openDoor(1), 1);
    ASSERT_TRUE(inner<WatchResults>());
    ASSERT_TRUE(runUntilLeft<WatchResults>(400));
    game->step(2);
    EXPECT_FALSE(record().doveInside);
    EXPECT_EQ(hint("dove_escaped"), lastText());
    EXPECT_FALSE(carried("rope"));
    EXPECT_FALSE(gameData->inventory->wasTaken(item("rope")));

    clickExit();
    ASSERT_TRUE(game->clickLocationObject("rope"));
    game->step(3);
    EXPECT_TRUE(carried("rope"));
}
}
