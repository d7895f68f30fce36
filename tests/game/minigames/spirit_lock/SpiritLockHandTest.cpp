#include "SpiritLockRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/TextConvert.h"
#include "engine/sound/SoundThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const stepOneSound = "/minigames/spirit_lock/sounds/step_1";
const char* const stepTwoSound = "/minigames/spirit_lock/sounds/step_2";

// The turn as the lock's texts name it, each amount with the angle a hand reads it as off the picture:
// the red mark on the rim starts at the right, and clockwise on the screen is a growing angle.
struct Amount
{
    const char* words;
    float degrees;
};
const Amount quarterTurn{"a quarter turn clockwise", 90.0f};     // the mark points down
const Amount eighthBack{"back an eighth past the start", -45.0f}; // the mark points up and right

// The text as the player reads it, its catalogue ids put in.
std::string readText(const std::string& shown)
{
    return toNarrow(GetTextExt::instance().expandText(shown));
}

// The text names both amounts.
testing::AssertionResult namesTheTurn(const std::string& shown)
{
    const std::string text = readText(shown);
    for (const Amount* amount : {&quarterTurn, &eighthBack})
        if (text.find(amount->words) == std::string::npos)
            return testing::AssertionFailure() << "\"" << text << "\" does not say \"" << amount->words << "\"";
    return testing::AssertionSuccess();
}

// The lock comes round behind the hand: a hand that turns back or lets go before it got to an amount
// slips, and only the tone, unheard with the sound off, says that it got there. What is read with the
// lock whole says to wait for it.
const char* const waitForTheLock = "for the lock at each";
testing::AssertionResult saysToWaitForTheLock(const std::string& shown)
{
    const std::string text = readText(shown);
    if (text.find(waitForTheLock) == std::string::npos)
        return testing::AssertionFailure() << "\"" << text << "\" does not say \"" << waitForTheLock << "\"";
    return testing::AssertionSuccess();
}

// How quickly a hand turns: seconds for the first amount, the stop there, seconds for the way back, the
// stop before the release, how far the pointer goes from one point of its way to the next (degrees on
// the drag circle) and, for a hand that reports each point as one move, how often it reports. A steady
// hand takes half a second for the quarter turn; a quick one a fifth, and lets go as soon as it is back.
struct Pace
{
    double there;
    double firstStop;
    double back;
    double lastStop;
    float stepDegrees;
    double every;
    const char* name;
};
const Pace steady{0.5, 0.1, 0.75, 0.1, 2.5f, 0.0, ""};
const Pace quick{0.2, 0.1, 0.3, 0.0, 2.5f, 0.0, "QuickHand"};

// A hand that moves the pointer 20 px every so many seconds (11.5 degrees on the drag circle, radius
// 100), with a stop of so many seconds at the quarter, and lets go at its next report after the way back.
Pace twentyPixelsEvery(double every, double firstStop, const char* name)
{
    const float step = 2.0f * std::asin(10.0f / 100.0f) / 0.017453292f;
    // Each point of the way is one report, the first where the hand already is.
    const auto seconds = [&](float amount) { return (std::ceil(std::fabs(amount) / step) + 1.0f) * every; };
    return Pace{seconds(quarterTurn.degrees), firstStop, seconds(quarterTurn.degrees - eighthBack.degrees), every, step,
                every, name};
}
// As players turned it: a move every 16 ms, the quarter turn in an eighth of a second and straight back;
// a move every 40 ms with a stop at the quarter.
const Pace flick = twentyPixelsEvery(0.016, 0.0, "Flick");
const Pace jerky = twentyPixelsEvery(0.04, 0.1, "Jerky");

// A hand turning the whole lock as its texts tell: clockwise by the first amount, a stop there, back past
// the start by the second, a stop, the release, at its pace; each stop that many degrees added to the
// angle its amount names, at so many frames a second, its input reaching the game so many seconds after
// it was made (a busy machine's display hands it on late, each input keeping its own moment), its pointer
// reporting a move every so many seconds.
struct HandTurn
{
    float firstOff;
    float secondOff;
    double framesPerSecond;
    bool opens;
    double readLate = 0.0;
    double moveEvery = 0.008;
    Pace pace = steady;

    float first() const { return quarterTurn.degrees + firstOff; }
    float second() const { return eighthBack.degrees + secondOff; }
};

// A hand at a pace of its own, turning by the amounts, its pointer reporting each point of its way.
HandTurn at(const Pace& pace, double framesPerSecond)
{
    HandTurn turn{0, 0, framesPerSecond, true};
    turn.pace = pace;
    if (pace.every > 0.0)
        turn.moveEvery = pace.every;
    return turn;
}

std::ostream& operator<<(std::ostream& out, const HandTurn& turn)
{
    return out << turn.first() << " then " << turn.second() << " degrees at " << turn.framesPerSecond << " fps, read "
               << turn.readLate << " s late, a move every " << turn.moveEvery << " s, " << turn.pace.there << " s there, "
               << turn.pace.back << " s back";
}

class SpiritLockHandTest : public SpiritLockTest, public testing::WithParamInterface<HandTurn>
{
};
}

// With the sound off a player turns the lock by what its texts name and the picture shows, not by its
// tones: a hand that stops a few degrees either side of each amount opens it at 1.4 frames a second as at
// 60, also when the game reads its input a second late or the pointer reports every millisecond, and so
// does a hand that turns as quickly as a hand does, back from the quarter a tenth of a second after it
// got there; ten degrees short of either is no turn.
TEST_P(SpiritLockHandTest, TheLockOpensToAHandTurningItByTheAmountsItsTextsName)
{
    const HandTurn turn = GetParam();
    Fsm& machine = playIntoCellar({"lock_piece_a", "lock_piece_b"});
    // The sound off, as the player had it: the tones still play, unheard, and the last one's end opens
    // the lock.
    for (SoundThread* group : {&machine.effectsSounds, &machine.ambientSounds, &machine.musicSounds})
        group->setVolume(0.0f);
    ASSERT_TRUE(enterLock());
    game->step(2);
    takeFromInventory("lock_piece_a");
    clickAndStep(leftSlotX, slotY);
    takeFromInventory("lock_piece_b");
    clickAndStep(rightSlotX, slotY);
    ASSERT_TRUE(record().allPiecesPlaced());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    // What the player has read of the turn: the text the whole lock shows, the entry's, the slip's and
    // the hint bottle's.
    EXPECT_EQ(hint("need_to_turn_the_lock"), lastMessage());
    const std::string hintBottle = stringBase->get(Name<StringBase>("hints/cellar/lock/turn"));
    for (const std::string& text : {lastMessage(), hint("on_enter"), hint("wrong_turning"), hintBottle})
        EXPECT_TRUE(namesTheTurn(text));
    for (const std::string& text : {lastMessage(), hint("wrong_turning"), hintBottle})
        EXPECT_TRUE(saysToWaitForTheLock(text));
    // The last tone held: the lock waits for its end and the release meanwhile changes nothing.
    game->holdSound(stepTwoSound);

    // At the hand's pace, its moves its own and no tone awaited: the steady hand's stops fall between two
    // frames at 4 frames a second; the quick hand's whole turn lies within two frames at 2.
    const std::pair<int, int> start = onCircle(0);
    GameDriver::Hand hand(start.first, start.second, turn.moveEvery);
    const Pace& pace = turn.pace;
    const std::vector<std::pair<int, int>> there = arc(0, turn.first(), pace.stepDegrees);
    const std::vector<std::pair<int, int>> back = arc(turn.first(), turn.second(), pace.stepDegrees);
    hand.press().wait(0.1);
    hand.along(there, pace.there / there.size()).wait(pace.firstStop);
    hand.along(back, pace.back / back.size()).wait(pace.lastStop).release();
    game->playReadLate(hand, turn.framesPerSecond, turn.readLate);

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
                         testing::Values(HandTurn{-2, 2, 4, true}, HandTurn{0, 0, 4, true}, HandTurn{2, -2, 4, true},
                                         HandTurn{-2, 2, 60, true}, HandTurn{0, 0, 60, true},
                                         HandTurn{2, -2, 60, true}, HandTurn{-10, 0, 60, false},
                                         HandTurn{0, 10, 4, false},
                                         // Input a second late: frames went on turning the lock past it.
                                         HandTurn{0, 0, 2, true, 1.0}, HandTurn{0, 0, 2.5, true, 1.0},
                                         HandTurn{-2, 2, 3, true, 1.0}, HandTurn{2, -2, 5, true, 1.0},
                                         HandTurn{0, 0, 7, true, 1.0}, HandTurn{0, 0, 12, true, 1.0},
                                         HandTurn{-10, 0, 2, false, 1.0},
                                         // A pointer reporting every millisecond: a slow frame's way is long.
                                         HandTurn{0, 0, 1.4, true, 0.0, 0.001}, HandTurn{-2, 2, 2, true, 0.0, 0.001},
                                         HandTurn{2, -2, 3, true, 0.0, 0.001}, HandTurn{0, 0, 4, true, 0.0, 0.001},
                                         // Quicker than the steady hand: the lock keeps up with it.
                                         at(quick, 2), at(quick, 4), at(quick, 60), at(flick, 3), at(flick, 7.5),
                                         at(flick, 60), at(jerky, 3), at(jerky, 8.5)),
                         [](const testing::TestParamInfo<HandTurn>& info) {
                             const HandTurn& turn = info.param;
                             // Tenths of a frame a second where there are any: "2_5Fps".
                             const int tenths = static_cast<int>(std::lround(turn.framesPerSecond * 10.0));
                             return "To" + std::to_string(static_cast<int>(turn.first())) + "ThenBackTo" +
                                    std::to_string(static_cast<int>(-turn.second())) + "At" +
                                    std::to_string(tenths / 10) +
                                    (tenths % 10 != 0 ? "_" + std::to_string(tenths % 10) : std::string()) + "Fps" +
                                    (turn.readLate > 0.0 ? "ReadLate" : "") +
                                    (turn.moveEvery < 0.008 ? "QuickPointer" : "") + turn.pace.name;
                         });
