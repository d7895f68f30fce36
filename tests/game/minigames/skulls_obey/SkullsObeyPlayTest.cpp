#include "SkullsObeyRig.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/NameHash.h"
#include "engine/core/TextConvert.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using FsmStates::MinigameFrame;

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

const std::uint32_t ivory = 0xEBE4CD;
// The jaws of skull_01 and skull_02, below each skull's middle in its own picture.
const std::uint32_t firstJaw = 0xC85046;
const std::uint32_t secondJaw = 0x5A96C8;

std::string skullSound(unsigned skull)
{
    return "/minigames/skulls_obey/sounds/skull_" + std::to_string(skull);
}
}

TEST_F(SkullsObeyTest, ThePlayerTurnsTheWheelThroughTheSequenceOpensTheLidAndTakesTheRewardAcrossALeaveAndASave)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    EXPECT_EQ(hint("on_enter"), machine.lastTextMessage()) << "the sample's entry script says what to do";
    EXPECT_FALSE(hint("on_enter").empty());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    EXPECT_EQ(0u, record().currentSkull);
    EXPECT_TRUE(object("lid")->isVisible());
    EXPECT_TRUE(object("reward")->isVisible());
    EXPECT_TRUE(object("fx_active_skull_eyes")->isEnabled());

    // The cursors: the skulls and the wheel invite a click, the lid does not.
    const std::pair<int, int> second = GameDriver::centreOf(*skull(1));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(second.first, second.second));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(600, 420)) << "the wheel";
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(512, 330)) << "the lid";
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(90, 600));

    // The wheel tells how it is played; the skull under the marker and the covered reward do nothing.
    const long clicksBefore = count(idleClickSound);
    game->click(600, 420);
    game->step(2);
    EXPECT_EQ(hint("wheel_click"), machine.lastTextMessage());
    EXPECT_FALSE(hint("wheel_click").empty());
    EXPECT_EQ(clicksBefore + 1, count(idleClickSound));
    clickSkull(0);
    game->click(512, 330);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(0, count(skullSound(0)));
    EXPECT_FALSE(record().solved);

    // A wrong skull: the wheel turns a quarter to it, busy with its loop, and the skull speaks.
    clickSkull(1);
    game->step();
    const WheelTurning* turning = inner<WheelTurning>();
    ASSERT_TRUE(turning);
    EXPECT_TRUE(top()->busy);
    EXPECT_TRUE(turning->isSpinning());
    EXPECT_NEAR(90.0 * degree, turning->getTargetAngle(), 1e-9);
    EXPECT_NEAR(120.0 * degree, turning->getSpeed(), 1e-9);
    EXPECT_FALSE(object("fx_active_skull_eyes")->isEnabled());
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(second.first, second.second));
    // (An exit clicked meanwhile leaves once the wheel stands: the kept-click table's rows.)
    clickSkull(3);
    game->click(600, 420);
    game->step(2);
    ASSERT_EQ(turning, inner<WheelTurning>()) << "clicks are swallowed while it turns";
    ASSERT_TRUE(top());
    int frames = 3;
    while (frames < 200 && inner<WheelTurning>())
    {
        game->step();
        ++frames;
    }
    EXPECT_NEAR(45, frames, 2) << "90 degrees at 120 a second";
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ(1u, record().currentSkull);
    EXPECT_EQ(1, count(skullSound(1)));
    EXPECT_EQ(hint("second_skull"), machine.lastTextMessage());
    EXPECT_TRUE(top()->enteredSkulls.empty()) << "1 begins no sequence";
    EXPECT_TRUE(object("fx_active_skull_eyes")->isEnabled());

    // The first skull went round to the right, the second up under the marker, both turned a quarter
    // and drawn there at whole pixels.
    EXPECT_EQ(Math::Vector3(662.0f, 330.0f, skull(0)->getPosition().z), skull(0)->getPosition());
    EXPECT_EQ(Math::Vector3(512.0f, 180.0f, skull(1)->getPosition().z), skull(1)->getPosition());
    game->moveMouse(1000, 20);
    game->step();
    {
        const ReadbackFrame frame = game->frame();
        EXPECT_TRUE(near(frame.at(662, 330), ivory)) << std::hex << frame.at(662, 330);
        EXPECT_TRUE(near(frame.at(636, 330), firstJaw)) << std::hex << frame.at(636, 330);
        EXPECT_TRUE(near(frame.at(486, 180), secondJaw)) << std::hex << frame.at(486, 180);
        EXPECT_FALSE(near(frame.at(512, 206), secondJaw)) << "the jaw is turned away from below";
    }

    // The sequence's first skull, then out and back: the wheel stays there, the entries go.
    ASSERT_GT(turnTo(2), 0);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(2u, record().currentSkull);
    EXPECT_EQ(std::vector<unsigned>{2}, top()->enteredSkulls);
    EXPECT_EQ(hint("third_skull"), machine.lastTextMessage());
    const float level = hud()->getSkipProgress();
    EXPECT_GT(level, 0.0f);
    clickExit();
    ASSERT_FALSE(top());
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    const float kept = record().skipProgress;
    EXPECT_GE(kept, level);
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(top()->enteredSkulls.empty());
    EXPECT_NEAR(180.0 * degree, top()->wheelAngle, 1e-6);
    EXPECT_EQ(Math::Vector3(512.0f, 480.0f, skull(0)->getPosition().z), skull(0)->getPosition());
    EXPECT_TRUE(hud()->isSkipActive());
    EXPECT_GE(hud()->getSkipProgress(), kept);
    EXPECT_LT(hud()->getSkipProgress(), kept + 0.05f) << "the meter's level kept";

    // The story's moves: the wheel stands on 2, the sequence's first skull, so away to 0 first, then
    // 2, 0, 3, 1: the last four are the phrase.
    const long skullTones = count(skullSound(0)) + count(skullSound(1)) + count(skullSound(2)) + count(skullSound(3));
    ASSERT_TRUE(StoryMoves::enterNextSequenceSkull(*game));
    EXPECT_EQ(0u, record().currentSkull);
    EXPECT_TRUE(top()->enteredSkulls.empty());
    ASSERT_TRUE(StoryMoves::enterNextSequenceSkull(*game));
    ASSERT_TRUE(StoryMoves::enterNextSequenceSkull(*game));
    EXPECT_EQ((std::vector<unsigned>{2, 0}), top()->enteredSkulls);
    EXPECT_EQ(0, count(phraseSound));
    ASSERT_TRUE(StoryMoves::enterSkullsSequence(*game));
    EXPECT_EQ(skullTones + 5, count(skullSound(0)) + count(skullSound(1)) + count(skullSound(2)) + count(skullSound(3)));
    EXPECT_EQ(1u, record().currentSkull);
    ASSERT_TRUE(inner<WheelTurning>()) << "the phrase is under way";
    EXPECT_TRUE(top()->isSequenceComplete());
    EXPECT_TRUE(object("fx_active_skull_eyes")->isEnabled());
    EXPECT_EQ(hint("second_skull"), machine.lastTextMessage());
    EXPECT_EQ(0, count(phraseSound));
    EXPECT_TRUE(record().opened) << "from the click that completed the sequence";
    EXPECT_EQ(0, count(openLidSound));
    EXPECT_FLOAT_EQ(1.0f, object("lid")->getAlpha());
    game->stepSeconds(0.35);
    EXPECT_EQ(1, count(phraseSound));
    EXPECT_EQ(0, count(openLidSound));
    game->stepSeconds(1.1);
    EXPECT_EQ(0, count(openLidSound));
    EXPECT_FLOAT_EQ(1.0f, object("lid")->getAlpha());
    EXPECT_TRUE(hud()->isSkipActive());
    game->stepSeconds(0.1);
    EXPECT_TRUE(record().opened);
    EXPECT_EQ(1, count(openLidSound));
    EXPECT_EQ(hint("full_phrase"), machine.lastTextMessage());
    game->step(2);
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_TRUE(inner<WheelTurning>()) << "the lid fades";
    EXPECT_LT(object("lid")->getAlpha(), 1.0f);
    EXPECT_GT(object("lid")->getAlpha(), 0.0f);
    ASSERT_TRUE(runUntilIdle(120));
    EXPECT_FALSE(object("lid")->isVisible());
    EXPECT_FALSE(object("fx_active_skull_eyes")->isEnabled());
    EXPECT_FALSE(object("wheel")->isInteractive());
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_FALSE(skull(i)->isInteractive()) << i;
    EXPECT_FALSE(record().solved);

    // The open wheel: no more wheel text; the reward finishes and the minigame stays.
    const long idleClicks = count(idleClickSound);
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(600, 420));
    game->click(600, 420);
    game->step(2);
    EXPECT_EQ(idleClicks + 1, count(idleClickSound)) << "only the idle cursor's own click";
    EXPECT_EQ(hint("full_phrase"), machine.lastTextMessage());
    ASSERT_TRUE(StoryMoves::playSkullsObeyToWin(*game)) << "the reward";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    ASSERT_TRUE(top());
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_FALSE(object("reward")->isVisible());
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("skull_amulet"))) << "onFinish";
    EXPECT_TRUE(inner<Idle>());
    ASSERT_TRUE(StoryMoves::solveSkullsObey(*game)) << "on the solved wheel: out through \"exit\"";
    EXPECT_TRUE(game->waitForLocation("graveyard", 0));
    EXPECT_EQ("win", game->lastPuzzleExit());

    // The game saves as it ends; in the continued game the lid is gone and no meter is offered.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_TRUE(record().opened);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1u, record().currentSkull);
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(object("lid")->isVisible());
    EXPECT_FALSE(object("reward")->isVisible());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive());
}

TEST_F(SkullsObeyTest, AGameEndedWhileTheWheelTurnsKeepsTheTurn)
{
    playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_EQ(0u, record().currentSkull);
    clickSkull(1);
    game->step(3);
    ASSERT_TRUE(inner<WheelTurning>());

    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ(1u, record().currentSkull);
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_DOUBLE_EQ(record().skullAngles[1], top()->wheelAngle);
}

TEST_F(SkullsObeyTest, TheSkullThatCompletesThePhraseOpensTheLidFromItsClickThoughTheGameEndsOrThePlayerTravels)
{
    // The last skull of the sequence clicked, then the game ended or a trip taken while the wheel turns
    // to it or the phrase sounds: the continued game has the lid open, the reward to take.
    struct Away
    {
        const char* what;
        // Gone once the wheel has arrived and the phrase is under way; otherwise while it turns.
        bool duringPhrase;
        // A trip out of the puzzle; otherwise the game ends and is continued.
        bool travels;
    };
    const Away aways[] = {
        {"the game ended while the wheel turns", false, false},
        {"the game ended while the phrase sounds", true, false},
        {"a trip while the phrase sounds", true, true},
    };
    Fsm* machine = &playIntoGraveyard();
    for (const Away& away : aways)
    {
        SCOPED_TRACE(away.what);
        record().opened = false;
        record().currentSkull = 1;
        ASSERT_TRUE(enterWheel());
        ASSERT_TRUE(inner<Idle>());
        for (unsigned i : {2u, 0u, 3u})
            ASSERT_GT(turnTo(i), 0) << i;
        ASSERT_EQ((std::vector<unsigned>{2, 0, 3}), top()->enteredSkulls);
        clickSkull(1);
        game->step(3);
        ASSERT_TRUE(inner<WheelTurning>());
        if (away.duringPhrase)
        {
            while (inner<WheelTurning>() && inner<WheelTurning>()->isTurning())
                game->step();
            ASSERT_TRUE(inner<WheelTurning>());
        }
        ASSERT_EQ(0, count(openLidSound)) << "the lid still closed";
        if (away.travels)
            machine->processEvent(FsmEvents::GotoInZoneLocation(nameHashString("village"), nameHashString("graveyard")));
        else
        {
            machine = &game->restart();
            ASSERT_TRUE(game->startGame(true));
        }
        ASSERT_TRUE(runUntilGraveyard());
        EXPECT_TRUE(record().opened);
        EXPECT_EQ(1u, record().currentSkull);
        EXPECT_FALSE(record().solved);

        ASSERT_TRUE(enterWheel());
        ASSERT_TRUE(inner<Idle>());
        EXPECT_FALSE(object("lid")->isVisible());
        EXPECT_TRUE(object("reward")->isVisible());
        EXPECT_FALSE(object("wheel")->isInteractive());
        EXPECT_FALSE(hud()->isSkipActive());
        clickExit();
        ASSERT_TRUE(runUntilGraveyard());
    }
    ASSERT_TRUE(enterWheel());
    clickObject("reward");
    game->step(3);
    EXPECT_TRUE(record().solved);
}

TEST_F(SkullsObeyTest, TheHudSkipOpensTheLidWithoutThePhraseAndLeavesTheRewardThenTheCheatPassesOn)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    // The entry's message, read, is clicked away from over the HUD.
    machine.removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().opened);
    EXPECT_FALSE(record().solved);
    EXPECT_EQ(1, count(openLidSound));
    EXPECT_EQ(0, count(phraseSound));
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(inner<Idle>()) << "Control started again";
    EXPECT_FALSE(object("lid")->isVisible());
    EXPECT_TRUE(object("reward")->isVisible());

    // The cheat on the open wheel goes on and changes nothing here.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_EQ(1, count(openLidSound));
    EXPECT_TRUE(inner<Idle>());

    clickObject("reward");
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(text("locations/well/names_told"), machine.lastTextMessage()) << "as a solve's reward says it";
    EXPECT_EQ(1, *top()->exitReason) << "the skip's reason stays";
    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ("skip", game->lastPuzzleExit());
}

TEST_F(SkullsObeyTest, TheSkullsSpeakTheirPhraseInTheOrderToldEachNamedByItsPlaceAndTheAmuletTakesAClickSoonAfter)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_EQ(4u, record().sequence.size());

    // Turned to in the sequence's order, the skulls say "I listen and obey", each one announced by its
    // place in that order, whichever skull of the wheel it is.
    GetTextExt catalogue;
    ASSERT_TRUE(catalogue.load("mirewick.mo"));
    const auto english = [&catalogue](const std::string& text) { return wideToUtf8(catalogue.expandText(text)); };
    const char* const places[] = {"first", "second", "third", "fourth"};
    const char* const words[] = {"\"I...\"", "\"...listen...\"", "\"...and...\"", "\"...obey.\""};
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(record().sequence[i], record().currentSkull) << "each is a turn away from the one before";
        ASSERT_TRUE(StoryMoves::enterNextSequenceSkull(*game));
        EXPECT_EQ(std::string("The ") + places[i] + " skull speaks: " + words[i], english(machine.lastTextMessage()));
    }
    ASSERT_TRUE(top()->isSequenceComplete());

    // The lid opens and says to take the amulet, which takes a click two and a half seconds after the
    // last skull spoke.
    game->stepSeconds(2.5);
    EXPECT_TRUE(record().opened);
    EXPECT_EQ(hint("full_phrase"), machine.lastTextMessage());
    EXPECT_NE(std::string::npos, english(hint("full_phrase")).find("take the amulet"));
    clickObject("reward");
    game->step(3);
    EXPECT_TRUE(record().solved) << "the amulet took the click";
    EXPECT_TRUE(gameData->inventory->isCarried(Name<Gamecore::InventoryObject>("skull_amulet")));
    EXPECT_EQ(text("locations/well/names_told"), machine.lastTextMessage());
}

namespace
{
// The sample's wheel with a layout that lacks "lid".
class SkullsObeyWithoutLidTest : public SkullsObeyTest
{
protected:
    SkullsObeyWithoutLidTest() { folders.push_back(MW_TEST_DATA_DIR "/game/skulls_obey/no_lid"); }
};

// Seven skulls at 350, 10, 190, 100, 240, 300 and 280 degrees, 90 degrees a second, the sequence 2, 6
// without delays, a lid fade of 0.2 s and a reward that the lid does not cover.
class SkullsObeySevenSkullsTest : public SkullsObeyTest
{
protected:
    SkullsObeySevenSkullsTest() { folders.push_back(MW_TEST_DATA_DIR "/game/skulls_obey/seven"); }

    // The skulls stand where the wheel's angle carries them from their layout places.
    void expectSkullsOrbit()
    {
        const FsmStates::MinigameSkullsObey& wheel = *top();
        ASSERT_EQ(7u, wheel.skullHomes.size());
        for (unsigned i = 0; i < 7; ++i)
        {
            const Math::Vector3& at = skull(i)->getPosition();
            EXPECT_EQ(orbit(wheel.skullHomes[i], wheel.wheelCentre, wheel.wheelAngle, at.z), at) << i;
        }
    }
};
}

TEST_F(SkullsObeyWithoutLidTest, TheWheelWaitsInInitWhileExitStillLeaves)
{
    playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    EXPECT_TRUE(inner<Init>()) << "Init waits";
    EXPECT_FALSE(top()->layoutLoaded);
    clickSkull(1);
    game->step(3);
    EXPECT_TRUE(inner<Init>());
    EXPECT_EQ(0u, record().currentSkull);
    clickExit();
    EXPECT_FALSE(top());
    ASSERT_TRUE(runUntilGraveyard());
}

TEST_F(SkullsObeySevenSkullsTest, TheWheelTurnsTheShortWayAndOpensAtTheArrivalWithoutDelays)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_EQ(7u, record().skullCount());
    EXPECT_NEAR(350.0 * degree, top()->wheelAngle, 1e-9) << "Init turns the wheel to skull 0";
    EXPECT_EQ(Math::Vector3(512.0f, 330.0f, object("wheel")->getPosition().z), object("wheel")->getPosition());
    expectSkullsOrbit();

    // The reward beside the closed lid is not taken.
    clickObject("reward");
    game->step(3);
    EXPECT_FALSE(record().solved);
    EXPECT_EQ(0, count(finishSound));

    // 350 to 10 degrees: forward through 0, 20 degrees in all; mid-turn the wheel stands at its exact
    // angle while the skulls keep whole pixels.
    clickSkull(1);
    game->step();
    const WheelTurning* turning = inner<WheelTurning>();
    ASSERT_TRUE(turning);
    EXPECT_NEAR(370.0 * degree, turning->getTargetAngle(), 1e-9);
    EXPECT_NEAR(90.0 * degree, turning->getSpeed(), 1e-9);
    EXPECT_GT(turning->getCurrentAngle(), 350.0 * degree);
    game->step(4);
    const double angle = top()->wheelAngle;
    const float s = static_cast<float>(std::sin(angle / 2.0));
    const float c = static_cast<float>(std::cos(angle / 2.0));
    EXPECT_EQ(Math::Quaternion(0.0f, 0.0f, s, c), object("wheel")->getRotation());
    EXPECT_EQ(Math::Quaternion(0.0f, 0.0f, s, c), skull(3)->getRotation());
    expectSkullsOrbit();
    int frames = 6;
    while (frames < 200 && inner<WheelTurning>())
    {
        game->step();
        ++frames;
    }
    EXPECT_NEAR(14, frames, 1) << "20 degrees at 90 a second";
    EXPECT_EQ(1u, record().currentSkull);
    EXPECT_NEAR(10.0 * degree, top()->wheelAngle, 1e-9);
    expectSkullsOrbit();
    EXPECT_EQ(1, count("/minigames/skulls_obey/sounds/skull_1")) << "a sound beside the configuration";

    // 10 back to 350: backwards by 20 degrees.
    clickSkull(0);
    game->step();
    turning = inner<WheelTurning>();
    ASSERT_TRUE(turning);
    EXPECT_NEAR(350.0 * degree, turning->getTargetAngle(), 1e-9);
    EXPECT_NEAR(-90.0 * degree, turning->getSpeed(), 1e-9);
    EXPECT_LT(turning->getCurrentAngle(), 370.0 * degree);
    EXPECT_GT(turning->getCurrentAngle(), 360.0 * degree);
    ASSERT_TRUE(runUntilIdle(60));
    EXPECT_EQ(0u, record().currentSkull);

    // 10 to 190 degrees lie exactly opposite: straight from the one to the other.
    ASSERT_GT(turnTo(1), 0);
    clickSkull(2);
    game->step();
    turning = inner<WheelTurning>();
    ASSERT_TRUE(turning);
    EXPECT_NEAR(190.0 * degree, turning->getTargetAngle(), 1e-9);
    EXPECT_GT(turning->getSpeed(), 0.0);
    EXPECT_GT(turning->getCurrentAngle(), 10.0 * degree);
    EXPECT_LT(turning->getCurrentAngle(), 20.0 * degree);
    ASSERT_TRUE(runUntilIdle(240));
    EXPECT_EQ(std::vector<unsigned>{2}, top()->enteredSkulls);
    EXPECT_EQ(hint("third_skull"), machine.lastTextMessage());

    // The wheel at its angle already moves nothing.
    SceneObject2d& moved = *skull(3);
    const Math::Vector3 place = moved.getPosition();
    moved.setPosition(Math::Vector3(5.0f, 5.0f, place.z));
    top()->setWheelAngle(top()->wheelAngle);
    EXPECT_EQ(Math::Vector3(5.0f, 5.0f, place.z), moved.getPosition());
    moved.setPosition(place);

    // Skull 7 (index 6) says nothing; it completes the phrase, which with no delays sounds with the
    // skull and opens the lid in the same frame.
    clickSkull(6);
    game->step();
    ASSERT_TRUE(inner<WheelTurning>());
    long skullTones = count("/minigames/skulls_obey/sounds/skull_2");
    while (inner<WheelTurning>() && inner<WheelTurning>()->isTurning())
    {
        EXPECT_EQ(0, count(phraseSound));
        EXPECT_EQ(0, count(openLidSound));
        game->step();
    }
    EXPECT_EQ(skullTones + 1, count("/minigames/skulls_obey/sounds/skull_2"));
    EXPECT_EQ(1, count(phraseSound));
    EXPECT_EQ(1, count(openLidSound));
    EXPECT_TRUE(record().opened);
    EXPECT_EQ(hint("full_phrase"), machine.lastTextMessage());
    ASSERT_TRUE(runUntilIdle(60));
    EXPECT_FALSE(object("lid")->isVisible());
    EXPECT_FALSE(object("fx_active_skull_eyes")->isEnabled());
    EXPECT_FALSE(object("wheel")->isInteractive());
    EXPECT_FALSE(skull(6)->isInteractive());

    clickObject("reward");
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
}

TEST_F(SkullsObeySevenSkullsTest, WithADelayBeforeThePhraseAndNoneAfterTheLidOpensInTheFrameThePhraseStarts)
{
    playIntoGraveyard();
    record().currentSkull = 4;
    record().phraseDelayBefore = 0.1;
    ASSERT_TRUE(enterWheel());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_NEAR(240.0 * degree, top()->wheelAngle, 1e-9);
    ASSERT_GT(turnTo(2), 0);
    clickSkull(6);
    game->step();
    while (inner<WheelTurning>() && inner<WheelTurning>()->isTurning())
        game->step();
    ASSERT_TRUE(inner<WheelTurning>());
    EXPECT_TRUE(top()->isSequenceComplete());
    int frames = 0;
    while (count(phraseSound) == 0 && frames < 60)
    {
        EXPECT_EQ(0, count(openLidSound));
        game->step();
        ++frames;
    }
    EXPECT_NEAR(6, frames, 1) << "0.1 s";
    EXPECT_EQ(1, count(phraseSound));
    EXPECT_TRUE(record().opened);
    EXPECT_EQ(1, count(openLidSound));
}
