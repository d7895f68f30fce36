#include "SpiritLockRig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const stepOneSound = "/minigames/spirit_lock/sounds/step_1";
const char* const stepTwoSound = "/minigames/spirit_lock/sounds/step_2";

// A hand turning the whole lock as its texts tell: clockwise to the first angle, a stop there, back past
// the start to the second, a stop, the release; at so many frames a second.
struct HandTurn
{
    float first;
    float second;
    double framesPerSecond;
    bool opens;
};

std::ostream& operator<<(std::ostream& out, const HandTurn& turn)
{
    return out << turn.first << " then " << turn.second << " degrees at " << turn.framesPerSecond << " fps";
}

class SpiritLockHandTest : public SpiritLockTest, public testing::WithParamInterface<HandTurn>
{
};
}

// A hand stops near an angle, not on it, and its timing is its own: a few degrees either side of each
// angle chime and open the lock at 4 frames a second as at 60; ten degrees short of either is no turn.
TEST_P(SpiritLockHandTest, TheLockTakesEachAngleAsAHandReachesItWithinAFewDegrees)
{
    const HandTurn turn = GetParam();
    playIntoCellar({"lock_piece_a", "lock_piece_b"});
    ASSERT_TRUE(enterLock());
    game->step(2);
    takeFromInventory("lock_piece_a");
    clickAndStep(leftSlotX, slotY);
    takeFromInventory("lock_piece_b");
    clickAndStep(rightSlotX, slotY);
    ASSERT_TRUE(record().allPiecesPlaced());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    // The last tone held: the lock waits for its end and the release meanwhile changes nothing.
    game->holdSound(stepTwoSound);

    // At a hand's pace: a quarter turn in half a second, a stop of a tenth of a second at each angle as
    // it chimes, and the way back in three quarters of a second: stops that fall between two frames at 4
    // frames a second.
    const std::pair<int, int> start = onCircle(0);
    GameDriver::Hand hand(start.first, start.second);
    const std::vector<std::pair<int, int>> there = arc(0, turn.first, 2.5f);
    const std::vector<std::pair<int, int>> back = arc(turn.first, turn.second, 2.5f);
    hand.press().wait(0.1);
    hand.along(there, 0.5 / there.size()).wait(0.1);
    hand.along(back, 0.75 / back.size()).wait(0.1).release();
    game->play(hand, turn.framesPerSecond);

    if (turn.opens)
    {
        EXPECT_EQ(1, count(stepOneSound));
        EXPECT_EQ(1, count(stepTwoSound));
        ASSERT_TRUE(inner<TurningLock>());
        game->endSound(stepTwoSound);
        ASSERT_TRUE(runUntilCellar());
        EXPECT_TRUE(record().solved);
        EXPECT_EQ("win", game->lastPuzzleExit());
    }
    else
    {
        for (int frame = 0; frame < 240 && !inner<Idle>(); ++frame)
            game->step();
        EXPECT_TRUE(inner<Idle>());
        EXPECT_EQ(0, count(stepTwoSound));
        EXPECT_EQ(hint("wrong_turning"), lastMessage());
        EXPECT_EQ(0.0f, lockAngle());
        EXPECT_FALSE(record().solved);
    }
}

INSTANTIATE_TEST_SUITE_P(AHandsTurns, SpiritLockHandTest,
                         testing::Values(HandTurn{88, -43, 4, true}, HandTurn{90, -45, 4, true},
                                         HandTurn{92, -47, 4, true}, HandTurn{88, -43, 60, true},
                                         HandTurn{90, -45, 60, true}, HandTurn{92, -47, 60, true},
                                         HandTurn{80, -45, 60, false}, HandTurn{90, -35, 4, false}),
                         [](const testing::TestParamInfo<HandTurn>& info) {
                             const HandTurn& turn = info.param;
                             return "To" + std::to_string(static_cast<int>(turn.first)) + "ThenBackTo" +
                                    std::to_string(static_cast<int>(-turn.second)) + "At" +
                                    std::to_string(static_cast<int>(turn.framesPerSecond)) + "Fps";
                         });
