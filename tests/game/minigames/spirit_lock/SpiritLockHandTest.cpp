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
testing::AssertionResult namesTheTurn(const std::string& shown)
{
    const std::string text = toNarrow(GetTextExt::instance().expandText(shown));
    for (const Amount* amount : {&quarterTurn, &eighthBack})
        if (text.find(amount->words) == std::string::npos)
            return testing::AssertionFailure() << "\"" << text << "\" does not say \"" << amount->words << "\"";
    return testing::AssertionSuccess();
}

// A hand turning the whole lock as its texts tell: clockwise by the first amount, a stop there, back past
// the start by the second, a stop, the release; each stop that many degrees added to the angle its amount
// names, at so many frames a second, its input reaching the game so many seconds after it was made (a
// busy machine's display hands it on late, each input keeping its own moment), its pointer reporting a
// move every so many seconds.
struct HandTurn
{
    float firstOff;
    float secondOff;
    double framesPerSecond;
    bool opens;
    double readLate = 0.0;
    double moveEvery = 0.008;

    float first() const { return quarterTurn.degrees + firstOff; }
    float second() const { return eighthBack.degrees + secondOff; }
};

std::ostream& operator<<(std::ostream& out, const HandTurn& turn)
{
    return out << turn.first() << " then " << turn.second() << " degrees at " << turn.framesPerSecond << " fps, read "
               << turn.readLate << " s late, a move every " << turn.moveEvery << " s";
}

class SpiritLockHandTest : public SpiritLockTest, public testing::WithParamInterface<HandTurn>
{
};
}

// With the sound off a player turns the lock by what its texts name and the picture shows, not by its
// tones: a hand that stops a few degrees either side of each amount opens it at 1.4 frames a second as at
// 60, also when the game reads its input a second late or the pointer reports every millisecond; ten
// degrees short of either is no turn.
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
    for (const std::string& text : {lastMessage(), hint("on_enter"), hint("wrong_turning"),
                                    stringBase->get(Name<StringBase>("hints/cellar/lock/turn"))})
        EXPECT_TRUE(namesTheTurn(text));
    // The last tone held: the lock waits for its end and the release meanwhile changes nothing.
    game->holdSound(stepTwoSound);

    // At a hand's pace, its moves its own and no tone awaited: a quarter turn in half a second, a stop of
    // a tenth of a second at each amount, and the way back in three quarters of a second: stops that
    // fall between two frames at 4 frames a second.
    const std::pair<int, int> start = onCircle(0);
    GameDriver::Hand hand(start.first, start.second, turn.moveEvery);
    const std::vector<std::pair<int, int>> there = arc(0, turn.first(), 2.5f);
    const std::vector<std::pair<int, int>> back = arc(turn.first(), turn.second(), 2.5f);
    hand.press().wait(0.1);
    hand.along(there, 0.5 / there.size()).wait(0.1);
    hand.along(back, 0.75 / back.size()).wait(0.1).release();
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
                                         HandTurn{2, -2, 3, true, 0.0, 0.001}, HandTurn{0, 0, 4, true, 0.0, 0.001}),
                         [](const testing::TestParamInfo<HandTurn>& info) {
                             const HandTurn& turn = info.param;
                             // Tenths of a frame a second where there are any: "2_5Fps".
                             const int tenths = static_cast<int>(std::lround(turn.framesPerSecond * 10.0));
                             return "To" + std::to_string(static_cast<int>(turn.first())) + "ThenBackTo" +
                                    std::to_string(static_cast<int>(-turn.second())) + "At" +
                                    std::to_string(tenths / 10) +
                                    (tenths % 10 != 0 ? "_" + std::to_string(tenths % 10) : std::string()) + "Fps" +
                                    (turn.readLate > 0.0 ? "ReadLate" : "") +
                                    (turn.moveEvery < 0.008 ? "QuickPointer" : "");
                         });
