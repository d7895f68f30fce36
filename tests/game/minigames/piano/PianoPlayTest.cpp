#include "PianoRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;
using FsmStates::MinigamePiano;

const Name<Gamecore::InventoryObject> musicBoxKey("music_box_key");

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

bool carriesReward()
{
    return gameData && gameData->inventory->isCarried(musicBoxKey);
}
}

TEST_F(PianoTest, ThePlayerRepeatsEveryRoundAcrossALeaveAndASavedGameAndTakesTheRewardOnce)
{
    playIntoHall();
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(FsmStates::GameplayScenario::live());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(record().loaded);
    EXPECT_EQ((std::vector<Gamecore::Minigames::Puzzles::Piano::Round>{{3, 7}, {1, 5, 1}}), record().rounds);
    EXPECT_DOUBLE_EQ(2.0, top()->autoPlayTimeout);
    EXPECT_TRUE(meterShown());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(FsmStates::GameplayScenario::live()->getPlaylist().empty()) << "only the piano is heard";
    EXPECT_EQ(0u, FsmStates::GameplayScenario::live()->getCurrentTrack());

    const std::pair<int, int> key3 = centreOf(keyName(3));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(key3.first, key3.second));
    const std::pair<int, int> exit = centreOf("exit");
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(exit.first, exit.second));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(100, 100));

    // A press the HUD takes, released over a key, and a release without its press play nothing.
    ASSERT_TRUE(hud());
    game->moveOnto(hud()->getGui(), "button_skip_puzzle");
    game->leftDown(game->mouseX(), game->mouseY());
    game->leftUp(key3.first, key3.second);
    game->step(2);
    game->leftUp(key3.first, key3.second);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(game->heldSounds().empty());

    // A key click plays the first round without sounding the clicked key; clicks meanwhile are swallowed.
    clickKey(0);
    game->step();
    ASSERT_TRUE(inner<Demo>());
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(key3.first, key3.second));
    EXPECT_EQ(0, count(sound(0)));
    clickKey(6);
    game->step();
    hearDemo({3, 7});
    ASSERT_TRUE(inner<ReproduceIdle>()) << "the swallowed click is not judged";
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(litKeys().empty());

    // Repeated as 3 then 7, the second click made while 3 still sounds and judged after it.
    clickKey(3);
    game->step();
    ASSERT_TRUE(inner<ReproducedKey>());
    clickKey(7);
    game->step();
    EXPECT_EQ(3u, inner<ReproducedKey>()->getKey()) << "7 waits for the release of 3";
    endSound(sound(3));
    ASSERT_TRUE(inner<ReproducedKey>());
    EXPECT_EQ(7u, inner<ReproducedKey>()->getKey());
    EXPECT_EQ(std::vector<std::uint32_t>{7}, litKeys());
    endSound(sound(7));
    ASSERT_TRUE(inner<NotesAppearFx>());
    EXPECT_EQ(1u, record().solvedRounds);
    EXPECT_TRUE(top()->busy);
    game->step(30);
    EXPECT_GT(alphaOf("notes_01"), 0.2f);
    EXPECT_LT(alphaOf("notes_01"), 0.8f) << "half way through its second";
    EXPECT_TRUE(inner<NotesAppearFx>());
    ASSERT_TRUE(runUntilNotesShown());
    EXPECT_EQ(1.0f, alphaOf("notes_01"));
    EXPECT_EQ(0.0f, alphaOf("notes_02"));
    {
        // The sheet drawn at full alpha: its paper all over.
        game->step();
        const ReadbackFrame frame = game->frame();
        const SceneObject2d* notes = object("notes_01");
        ASSERT_TRUE(notes);
        const std::pair<int, int> centre = GameDriver::centreOf(*notes);
        int paper = 0;
        for (int y = centre.second - 20; y < centre.second + 20; y += 2)
            for (int x = centre.first - 100; x < centre.first + 100; x += 4)
                paper += near(frame.at(x, y), 0xF5EED7, 6) ? 1 : 0;
        EXPECT_GT(paper, 600) << "of 1000 points";
    }

    // The second round plays; the player starts it and leaves while his key sounds.
    hearDemo({1, 5, 1});
    ASSERT_TRUE(inner<ReproduceIdle>());
    clickKey(1);
    game->step();
    ASSERT_TRUE(inner<ReproducedKey>());
    leave();
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    EXPECT_EQ(std::vector<std::string>{sound(1)}, game->heldSounds()) << "the key sounds on";
    endSound(sound(1));
    game->step(2);
    EXPECT_FALSE(top()) << "and nothing follows";
    const FsmStates::Location* hall = game->state<FsmStates::Location>();
    ASSERT_TRUE(hall);
    EXPECT_EQ("hall", hall->getCurrentLocation()->name);
    EXPECT_TRUE(game->state<FsmStates::LocationStates::Normal>());

    // Back in: the first round's sheet stays.
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(1u, record().solvedRounds);
    EXPECT_EQ(1.0f, alphaOf("notes_01"));
    EXPECT_EQ(0.0f, alphaOf("notes_02"));
    leave();

    // The game saves as it ends; the continued game goes on at the second round.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(game->waitForLocation("hall"));
    holdPianoSounds();
    EXPECT_EQ(1u, record().solvedRounds);
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(1.0f, alphaOf("notes_01"));

    // A wrong key sounds the error and the piano waits again, keeping the round repeated before.
    clickKey(4);
    game->step();
    hearDemo({1, 5, 1});
    repeat({1});
    clickKey(3);
    game->step();
    ASSERT_TRUE(inner<ReproducedKey>());
    EXPECT_EQ(std::vector<std::uint32_t>{3}, litKeys()) << "a wrong key lights up too";
    EXPECT_EQ(std::vector<std::string>{MinigamePiano::errorSound}, game->heldSounds());
    EXPECT_EQ(2, count(sound(3))) << "the wrong key sounds the error, not its own";
    // Frames of half a second from here: the two seconds of the countdown run out at Idle's fourth update.
    game->frameTime = 0.5;
    endSound(MinigamePiano::errorSound);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_NEAR(1.5, inner<Idle>()->getCountdown(), 1e-3) << "the countdown starts again";
    EXPECT_EQ(1u, record().solvedRounds);
    EXPECT_EQ(1.0f, alphaOf("notes_01"));
    EXPECT_TRUE(litKeys().empty());
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_NEAR(0.5, inner<Idle>()->getCountdown(), 1e-3);
    game->step();
    ASSERT_TRUE(inner<Demo>()) << "played by itself";
    EXPECT_EQ(1u, inner<Demo>()->getRound());
    game->frameTime = 1.0 / 60.0;

    // Right this time; then the whole tune once more, the lid opens and the reward is taken, as the
    // story's player does it.
    ASSERT_TRUE(StoryMoves::solvePiano(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(2u, record().solvedRounds);
    EXPECT_EQ(1, count(MinigamePiano::lidSound));
    EXPECT_TRUE(record().rewardTaken);
    EXPECT_EQ(1, count(MinigamePiano::rewardSound));
    EXPECT_EQ(1, probeCount("piano finished"));
    EXPECT_EQ("win", game->lastPuzzleExit());
    EXPECT_TRUE(carriesReward());

    // A finished piano shows its open lid and no reward; its keys are mute.
    ASSERT_TRUE(enterPiano());
    EXPECT_EQ(1.0f, alphaOf("piano_open"));
    EXPECT_FALSE(visible("reward"));
    EXPECT_FALSE(meterShown());
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(key3.first, key3.second));
    clickKey(3);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(game->heldSounds().empty());
    const std::pair<int, int> reward = centreOf("reward");
    game->click(reward.first, reward.second);
    game->step(2);
    EXPECT_EQ(1, count(MinigamePiano::rewardSound));
    leave();
    EXPECT_TRUE(carriesReward());
}

TEST_F(PianoTest, ARoundCountsFromTheClickOnItsLastKeyThoughThePlayerLeavesWhileItSounds)
{
    playIntoHall();
    ASSERT_TRUE(enterPiano());
    clickKey(0);
    game->step();
    hearDemo({3, 7});
    repeat({3});
    clickKey(7);
    game->step();
    ASSERT_TRUE(inner<ReproducedKey>());
    leave();
    EXPECT_EQ(1u, record().solvedRounds) << "the round left while its last key sounded";
    endSound(sound(7));

    // Back in, the round's sheet shows and the piano plays the second round.
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(1.0f, alphaOf("notes_01"));
    clickKey(0);
    game->step();
    hearDemo({1, 5, 1});
    EXPECT_TRUE(inner<ReproduceIdle>());
    leave();
}

TEST_F(PianoTest, TheHudSkipOpensTheLidAndLeavingReportsTheSkipWithTheRewardTaken)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(meterShown());
    ASSERT_TRUE(game->skipThroughHud());
    game->step(2);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(2u, record().solvedRounds);
    EXPECT_EQ(1, count(MinigamePiano::lidSound));
    ASSERT_TRUE(inner<Idle>()) << "rebuilt from Init";
    EXPECT_TRUE(visible("piano_open"));
    EXPECT_TRUE(visible("reward"));
    EXPECT_FALSE(meterShown());
    ASSERT_TRUE(top()->exitReason);
    EXPECT_EQ(1, *top()->exitReason);

    // The cheat on the open piano goes on and changes nothing here.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_EQ(1, count(MinigamePiano::lidSound));

    game->step(60);
    clickObject("reward");
    game->step(2);
    EXPECT_TRUE(record().rewardTaken);
    EXPECT_EQ(1, *top()->exitReason) << "the skip stays";
    leave();
    EXPECT_EQ("skip", game->lastPuzzleExit());
}

TEST_F(PianoTest, AllRoundsRepeatedThePianoPlaysTheWholeTuneOnceMoreAndOpens)
{
    playIntoHall();
    // As a game saved after the last round and before the lid opened.
    record().solvedRounds = 2;
    ASSERT_TRUE(enterPiano());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(1.0f, alphaOf("notes_01"));
    EXPECT_EQ(1.0f, alphaOf("notes_02"));
    clickKey(5);
    game->step();
    ASSERT_TRUE(inner<Demo>());
    EXPECT_EQ(0u, inner<Demo>()->getRound()) << "the final playback";
    EXPECT_TRUE(top()->busy);
    hearDemo({3, 7, 1, 5});
    EXPECT_FALSE(record().solved);
    EXPECT_EQ(0, count(MinigamePiano::lidSound));
    endSound(sound(1));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(MinigamePiano::lidSound));
    EXPECT_FALSE(record().rewardTaken);
    const SceneObject2d* sparks = object("fx_piano_open");
    ASSERT_TRUE(sparks);
    EXPECT_TRUE(sparks->isEnabled()) << "one burst";
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_TRUE(visible("piano_open"));
    EXPECT_TRUE(visible("reward"));
    EXPECT_FALSE(meterShown());
    EXPECT_EQ(game->machine().lastTextMessage(), stringBase->get(Name<StringBase>(MinigamePiano::openedHint)))
        << "the open lid says so";
    game->step(70);
    EXPECT_EQ(1.0f, alphaOf("piano_open")) << "faded in";
    EXPECT_EQ(1.0f, alphaOf("reward"));
    // Keys of the open piano are mute; the reward invites a click.
    const std::pair<int, int> key3 = centreOf(keyName(3));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(key3.first, key3.second));
    const std::pair<int, int> reward = centreOf("reward");
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(reward.first, reward.second));
    clickKey(3);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->exitReason);

    // The open piano waits, whatever the time.
    game->frameTime = 0.5;
    game->step(8);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(game->heldSounds().empty());
    leave();
    EXPECT_EQ("user_request", game->lastPuzzleExit()) << "the lid opened, the reward not taken";
}

TEST_F(PianoTest, AnItemTakenMeanwhileGoesBackAndTheCheatOpensTheLidButOnlyTheRewardMakesItAWin)
{
    typedef FsmStates::UselessApply<FsmStates::PianoPuzzleStates::Control> ItemOverIdle;
    typedef FsmStates::UselessApply<Reproduce> ItemOverRound;
    Fsm& machine = playIntoHall();
    const Name<Gamecore::InventoryObject> candle("candle");
    machine.addInventoryObject(candle, false);
    ASSERT_TRUE(enterPiano());
    const std::pair<int, int> empty(100, 300);

    // An item over the idle piano goes back to a new Idle, its countdown full again.
    game->step(30);
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(candle));
    game->step();
    ASSERT_TRUE(inner<ItemOverIdle>());
    game->click(empty.first, empty.second);
    game->step();
    ASSERT_TRUE(inner<Idle>());
    EXPECT_NEAR(2.0 - game->frameTime, inner<Idle>()->getCountdown(), 1e-3);

    // One over the round being repeated goes back to the same key of it.
    clickKey(0);
    game->step();
    hearDemo({3, 7});
    repeat({3});
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(candle));
    game->step();
    ASSERT_TRUE(inner<ItemOverRound>());
    game->click(empty.first, empty.second);
    game->step();
    ASSERT_TRUE(inner<ReproduceIdle>());
    EXPECT_EQ(1u, inner<Reproduce>()->getPosition());
    repeat({7});
    EXPECT_EQ(1u, record().solvedRounds);
    ASSERT_TRUE(runUntilNotesShown());

    // The cheat in the middle of the second round's demonstration.
    ASSERT_TRUE(inner<DemoKey>());
    const std::uint32_t sounding = inner<DemoKey>()->getKey();
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_TRUE(record().solved);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy) << "the demonstration broken off";
    EXPECT_FALSE(top()->exitReason);
    EXPECT_TRUE(game->endSound(sound(sounding)));
    game->step(2);
    EXPECT_TRUE(inner<Idle>()) << "its key's end finds no state";
    EXPECT_EQ(2u, record().solvedRounds);
    leave();
    EXPECT_EQ("user_request", game->lastPuzzleExit());

    ASSERT_TRUE(enterPiano());
    EXPECT_TRUE(visible("reward"));
    game->step(60);
    clickObject("reward");
    game->step(2);
    EXPECT_TRUE(record().rewardTaken);
    leave();
    EXPECT_EQ("win", game->lastPuzzleExit());
}

namespace
{
// The piano's rounds load, but its configuration lacks the auto-play timeout.
class PianoWithoutTimeoutTest : public PianoTest
{
protected:
    PianoWithoutTimeoutTest() { folders.push_back(MW_TEST_DATA_DIR "/game/piano/no_timeout"); }
};
}

TEST_F(PianoWithoutTimeoutTest, ThePianoStaysInInitAndTheCheatPassesOn)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterPiano());
    EXPECT_TRUE(record().loaded);
    EXPECT_FALSE(top()->configLoaded);
    EXPECT_TRUE(inner<FsmStates::PianoPuzzleStates::ControlStates::Init>());
    clickKey(3);
    game->step(3);
    EXPECT_TRUE(inner<FsmStates::PianoPuzzleStates::ControlStates::Init>());
    EXPECT_TRUE(game->heldSounds().empty());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_FALSE(record().solved);
    EXPECT_EQ(0, count(MinigamePiano::lidSound));
    leave();
    EXPECT_EQ("user_request", game->lastPuzzleExit());
}

namespace
{
struct FrameRate : NamedCase
{
    double framesPerSecond;
};

class PianoKeyLightTest : public PianoTest, public testing::WithParamInterface<FrameRate>
{
};

// Each key of the round the piano plays by itself is drawn lit, however few frames a second the machine
// draws and however short its sound (here each sound ends before the next frame): the piano's first key,
// lit after the frame's update, was gone before the next one had drawn it.
TEST_P(PianoKeyLightTest, EveryKeyThePianoPlaysIsDrawnLit)
{
    playIntoHall();
    ASSERT_TRUE(enterPiano());
    const ReadbackFrame dark = game->frameWithPointerAside();
    game->frameTime = 1.0 / GetParam().framesPerSecond;
    for (std::uint32_t key : {3u, 7u})
    {
        SCOPED_TRACE(key);
        for (unsigned frame = 0; frame < 30 && !(inner<DemoKey>() && inner<DemoKey>()->getKey() == key); ++frame)
            game->step();
        ASSERT_TRUE(inner<DemoKey>() && inner<DemoKey>()->getKey() == key) << "the piano plays the key";
        const SceneObject2d* light = object(keyName(key));
        ASSERT_TRUE(light);
        // The frame just drawn, drawn again as it was.
        EXPECT_GT(GameDriver::differencesOver(*light, game->frame(), dark), 2000u) << "drawn lit";
        ASSERT_TRUE(game->endSound(sound(key)));
        game->step();
    }
    EXPECT_TRUE(inner<ReproduceIdle>());
    EXPECT_TRUE(litKeys().empty());
}

INSTANTIATE_TEST_SUITE_P(Rates, PianoKeyLightTest,
                         testing::Values(FrameRate{{"TwoFramesASecond"}, 2.0}, FrameRate{{"ThreeFramesASecond"}, 3.0},
                                         FrameRate{{"FourFramesASecond"}, 4.0}),
                         testing::PrintToStringParamName());
}
