#include "DoveCoteRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(insideBefore, record().doveInside);
    EXPECT_FALSE(visible("dove"));
    EXPECT_FALSE(carried("rope"));
    EXPECT_EQ(1, count(finishSound));
    // Long after the flight would have ended, where the dove was last put.
    wait(3.0);
    EXPECT_FALSE(visible("dove"));
    const std::pair<int, int> at = GameDriver::centreOf(*object("dove"));
    const ReadbackFrame skipped = game->frameWithPointerAside();

    clickExit();
    ASSERT_TRUE(enterCote());
    EXPECT_FALSE(visible("dove"));
    EXPECT_EQ(0u, game->frameWithPointerAside().countDifferences(skipped, at.first - 20, at.second - 20, 40, 40));
}

INSTANTIATE_TEST_SUITE_P(Flights, DoveCoteSkipTest,
                         testing::Values(FlightCase{{"HudSkipDuringTheEscape"}, true, true},
                                         FlightCase{{"CheatDuringTheEscape"}, true, false},
                                         FlightCase{{"CheatDuringTheArrival"}, false, false}),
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
