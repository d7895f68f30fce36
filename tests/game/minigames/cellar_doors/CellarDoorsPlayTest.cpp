#include "CellarDoorsRig.h"

#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MinigameCellarDoors;
using FsmStates::MinigameFrame;

const char* const soundsFolder = "/minigames/cellar_doors/sounds/";
const char* const salvationSound = "sound/sfx/mg/cellar_doors/mg_salvation";
const char* const ashesUseSound = "sound/sfx/mg/cellar_doors/mg_ashes_use";
const char* const finishSound = "sound/sfx/mg/mg_finish";
// Every text message pops up with it.
const char* const popUpSound = "sound/sfx/sfx_reactive_pop_up";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

const std::uint32_t syllableStone = 0xD7CDAF;
const std::uint32_t doorCover = 0x462D1E;
}

TEST_F(CellarDoorsTest, TheAshRevealsTheSyllablesAndTheWordIsSpelledAfterAWrongOne)
{
    Fsm& machine = playIntoCellar();
    ASSERT_TRUE(machine.addInventoryObject(item("coin"), false));
    ASSERT_TRUE(enterDoors());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    EXPECT_EQ(hint("on_enter"), lastMessage()) << "the entry says what to do";
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive()) << "the ash was found";
    EXPECT_TRUE(visible("letters_covered"));
    EXPECT_FALSE(visible("fx_ash"));
    EXPECT_EQ(MinigameFrame::viewCursor(), game->cursorAt(doorX, doorY));

    // The covered door, clicked bare, says why nothing is to be read; a syllable cannot be reached: the
    // dark cover over the syllables is the door's as well.
    EXPECT_EQ(MinigameFrame::viewCursor(), game->cursorAt(syllableAt(0).first, syllableAt(0).second));
    clickAndStep(doorX, doorY);
    EXPECT_EQ(hint("idle_click_letters_not_revealed"), lastMessage());
    EXPECT_FALSE(lastMessage().empty());
    const std::size_t mark = game->sounds().size();
    clickSyllable(0);
    EXPECT_TRUE(record().attempt.empty());
    EXPECT_TRUE(soundsSince(mark, soundsFolder).empty());

    // Another object is of no use: its hint comes once it is put back with a click on the scene, not when
    // it goes back through the HUD.
    takeFromInventory("coin");
    EXPECT_TRUE(inner<Useless>());
    machine.postDeferredEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(hint("idle_click_letters_not_revealed"), lastMessage());
    takeFromInventory("coin");
    clickAndStep(wallX, wallY);
    game->step();
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(hint("use_wrong_item_before_reveal_letters"), lastMessage());

    // Holding the ash: the door and the cover over its syllables take it; a click on nothing puts it back.
    takeFromInventory("ash");
    ASSERT_TRUE(inner<ApplyAsh>());
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(doorX, doorY));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(syllableAt(0).first, syllableAt(0).second));
    const long puts = count(MinigameFrame::putSound);
    clickAndStep(wallX, wallY);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(puts + 1, count(MinigameFrame::putSound));
    EXPECT_TRUE(gameData->inventory->isCarried(item("ash")));
    EXPECT_FALSE(record().lettersRevealed);

    // The ash dropped on the cover, where the syllables hide, reaches the door: gone from the inventory,
    // the cover fades while the puzzle is busy.
    takeFromInventory("ash");
    clickAndStep(syllableAt(0).first, syllableAt(0).second);
    ASSERT_TRUE(inner<FxRevealLetters>());
    EXPECT_TRUE(record().lettersRevealed);
    EXPECT_FALSE(gameData->inventory->isCarried(item("ash")));
    EXPECT_EQ(1, count(ashesUseSound));
    EXPECT_EQ(puts + 1, count(MinigameFrame::putSound));
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(doorX, doorY));
    // The sample draws both cursors the door asks for: a busy door shows an hourglass, not no cursor.
    EXPECT_EQ(1u, machine.cursorTable.count(MinigameFrame::waitCursor()));
    EXPECT_EQ(1u, machine.cursorTable.count(MinigameFrame::viewCursor()));
    game->stepSeconds(0.75);
    EXPECT_GT(object("letters_covered")->getAlpha(), 0.2f);
    EXPECT_LT(object("letters_covered")->getAlpha(), 0.8f);
    ASSERT_TRUE(runUntilIdle(120));
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ(hint("letters_revealed"), lastMessage());
    EXPECT_TRUE(visible("fx_ash"));
    EXPECT_FALSE(visible("letters_covered"));
    EXPECT_FALSE(interactive("cellar_doors_mask"));
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_TRUE(interactive(syllableName(k))) << k;

    // Where the cover was, the syllable plates show.
    game->step();
    {
        const ReadbackFrame frame = game->frame();
        const std::pair<int, int> plate = syllableAt(1);
        EXPECT_TRUE(near(frame.at(plate.first - 70, plate.second - 25), syllableStone, 10));
        EXPECT_FALSE(near(frame.at(plate.first - 70, plate.second - 25), doorCover, 10));
    }

    // After the reveal another object gets the other hint.
    takeFromInventory("coin");
    clickAndStep(wallX, wallY);
    game->step();
    EXPECT_EQ(hint("use_wrong_item_after_reveal_letters"), lastMessage());

    // A wrong word: "re-mi-fen". Each syllable speaks and lights up; a chosen one does nothing.
    std::size_t since = game->sounds().size();
    clickSyllable(1);
    EXPECT_EQ((std::vector<std::string>{"/minigames/cellar_doors/sounds/re"}), soundsSince(since, soundsFolder));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(syllableAt(1).first, syllableAt(1).second));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(syllableAt(0).first, syllableAt(0).second));
    clickSyllable(1);
    EXPECT_EQ(1u, soundsSince(since, soundsFolder).size());
    clickSyllable(0);
    game->stepSeconds(0.5);
    EXPECT_GT(highlightAlpha(1), 0.4f);
    EXPECT_EQ(0.0f, highlightAlpha(2));
    clickSyllable(3);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 0, 3}), record().attempt);
    EXPECT_TRUE(inner<Idle>()) << "the last fade-in runs";
    game->stepSeconds(1.0);
    ASSERT_TRUE(inner<WatchResults>());
    EXPECT_TRUE(record().attempt.empty()) << "cleared at once";
    EXPECT_EQ(std::vector<bool>(4, false), record().syllableUsed);
    EXPECT_TRUE(top()->busy);
    const std::string wrong = soundsSince(since, soundsFolder).back();
    EXPECT_TRUE(wrong == std::string(soundsFolder) + "wrong_1" || wrong == std::string(soundsFolder) + "wrong_2")
        << wrong;
    EXPECT_NE(hint("incorrect_word"), lastMessage()) << "told after the delay";
    EXPECT_FLOAT_EQ(1.0f, highlightAlpha(3));
    game->stepSeconds(0.8);
    EXPECT_EQ(hint("incorrect_word"), lastMessage());
    ASSERT_TRUE(runUntilIdle(150));
    EXPECT_FALSE(top()->busy);
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(0.0f, highlightAlpha(k)) << k;
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(dialogsDisabled());

    // The right word as the story's player spells it: the finish, then out to the cellar.
    since = game->sounds().size();
    ASSERT_TRUE(StoryMoves::solveCellarDoors(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), record().attempt) << "the choice is kept";
    EXPECT_EQ((std::vector<std::string>{"/minigames/cellar_doors/sounds/mi", "/minigames/cellar_doors/sounds/re",
                                        "/minigames/cellar_doors/sounds/wick"}),
              soundsSince(since, soundsFolder));
    EXPECT_EQ(1u, soundsSince(since, popUpSound).size()) << "no hint but the finish's word";
    EXPECT_EQ(hint("solved"), lastMessage());
    EXPECT_FALSE(dialogsDisabled());
    EXPECT_EQ("win", game->lastPuzzleExit());
}

TEST_F(CellarDoorsTest, TheSkipWaitsForTheAshThenUncoversTheDoorWithItsWordSpelled)
{
    Fsm& machine = playIntoCellar(false);
    ASSERT_TRUE(enterDoors());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "the ash was never found";
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top()->exitReason);
    ASSERT_TRUE(leave());
    EXPECT_EQ("user_request", game->lastPuzzleExit());

    pickUpAsh();
    ASSERT_TRUE(enterDoors());
    EXPECT_TRUE(hud()->isSkipActive());
    takeFromInventory("ash");
    ASSERT_TRUE(inner<ApplyAsh>());
    // The entry's message lies over the HUD's skip button.
    game->machine().removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top()) << "the player stays";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_FALSE(gameData->inventory->isCarried(item("ash"))) << "the carried ash is used up";
    EXPECT_TRUE(record().lettersRevealed) << "on the door";
    EXPECT_EQ(1, count("sound/sfx/mg/mg_finish"));
    EXPECT_TRUE(inner<Idle>()) << "rebuilt from Init";
    EXPECT_FALSE(hud()->isSkipActive());
    expectSolvedDoorShowsItsWord();

    // The cheat on the solved door is passed on.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_TRUE(top());
    EXPECT_EQ(1, count("sound/sfx/mg/mg_finish"));

    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", game->lastPuzzleExit());
    ASSERT_TRUE(enterDoors());
    expectSolvedDoorShowsItsWord();
}

TEST_F(CellarDoorsTest, TheRevealAndTheChoiceSurviveALeaveAndASavedGameAndAnUnjudgedChoiceIsJudged)
{
    playIntoCellar();
    ASSERT_TRUE(game->machine().addInventoryObject(item("coin"), false));
    ASSERT_TRUE(enterDoors());
    takeFromInventory("ash");
    clickAndStep(doorX, doorY);
    ASSERT_TRUE(runUntilIdle(150));
    clickSyllable(0);
    clickSyllable(2);
    game->stepSeconds(1.1);
    const std::vector<std::uint32_t> chosen{0, 2};
    EXPECT_EQ(chosen, record().attempt);

    // Back from the cellar and from a continued game: the door uncovered at once, both syllables lit.
    auto expectUncovered = [&]() {
        ASSERT_TRUE(inner<Idle>());
        EXPECT_FALSE(visible("letters_covered"));
        EXPECT_TRUE(visible("fx_ash"));
        EXPECT_FALSE(interactive("cellar_doors_mask"));
        EXPECT_EQ(chosen, record().attempt);
        EXPECT_FLOAT_EQ(1.0f, highlightAlpha(0));
        EXPECT_FLOAT_EQ(0.0f, highlightAlpha(1));
        EXPECT_FLOAT_EQ(1.0f, highlightAlpha(2));
        EXPECT_FLOAT_EQ(0.0f, highlightAlpha(3));
        EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(syllableAt(2).first, syllableAt(2).second));
        EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(syllableAt(1).first, syllableAt(1).second));
    };
    ASSERT_TRUE(leave());
    ASSERT_TRUE(enterDoors());
    EXPECT_EQ(1, count(ashesUseSound)) << "no second reveal";
    expectUncovered();
    ASSERT_TRUE(leave());
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilCellar());
    EXPECT_TRUE(record().lettersRevealed);
    EXPECT_EQ(chosen, record().attempt);
    ASSERT_TRUE(enterDoors());
    expectUncovered();

    // An object taken from the strip while the last syllable lights up: the choice is judged once the
    // object goes back ("mi-wick-re" is wrong).
    clickSyllable(1);
    game->step(5);
    takeFromInventory("coin");
    ASSERT_TRUE(inner<Useless>());
    game->stepSeconds(1.2);
    game->machine().postDeferredEvent(FsmEvents::NonInteractiveHudAreaClicked());
    game->step(3);
    EXPECT_TRUE(inner<WatchResults>());
    EXPECT_TRUE(record().attempt.empty());
    ASSERT_TRUE(runUntilIdle(200));
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(leave());

    // A complete wrong choice saved before its judgement is dropped at the entry, unheard.
    record().resetAttempt();
    for (std::uint32_t k : {1u, 0u, 2u})
        record().addToAttempt(k);
    std::size_t mark = game->sounds().size();
    ASSERT_TRUE(enterDoors());
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().attempt.empty());
    EXPECT_EQ(std::vector<bool>(4, false), record().syllableUsed);
    EXPECT_TRUE(soundsSince(mark, soundsFolder).empty());
    ASSERT_TRUE(leave());

    // A right one is judged and wins: the finish at once with the dialogs held back; after the salvation
    // sound the spoken word stays lit, without a hint.
    for (std::uint32_t k : {0u, 1u, 2u})
        record().addToAttempt(k);
    game->holdSound(salvationSound);
    ASSERT_TRUE(enterDoors());
    game->step(2);
    EXPECT_TRUE(inner<WatchResults>());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_TRUE(dialogsDisabled());
    ASSERT_TRUE(top()->exitReason);
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_EQ((std::vector<std::string>{salvationSound}), game->heldSounds());
    mark = game->sounds().size();
    game->stepSeconds(2.0);
    EXPECT_TRUE(inner<WatchResults>()) << "waits for the sound";
    EXPECT_FLOAT_EQ(1.0f, highlightAlpha(2));
    ASSERT_TRUE(game->endSound(salvationSound));
    ASSERT_TRUE(runUntilIdle(150));
    EXPECT_TRUE(soundsSince(mark, popUpSound).empty()) << "no hint";
    EXPECT_FALSE(top()->busy);
    EXPECT_FALSE(dialogsDisabled());
    game->stepSeconds(2.0);
    expectSolvedDoorShowsItsWord();
    ASSERT_TRUE(leave());
    EXPECT_EQ("win", game->lastPuzzleExit());
    ASSERT_TRUE(enterDoors());
    expectSolvedDoorShowsItsWord();
}

// The player spells the word and clicks the exit at once, while the last syllable still lights up: the
// door holds the click as it judges, is solved and says so there, then takes it, and the word stays to be
// read in the cellar (an exit taken at once left the door unsolved, its word told only at the next entry;
// one dropped kept the player at the door).
TEST_F(CellarDoorsTest, AnExitClickedAsTheWordIsSpelledWaitsForTheFinishAndItsWord)
{
    playIntoCellar();
    ASSERT_TRUE(enterDoors());
    takeFromInventory("ash");
    clickAndStep(doorX, doorY);
    ASSERT_TRUE(runUntilIdle(150));
    const std::string solvedWord = MinigameCellarDoors::hintText("solved");
    const auto wordOnShow = [&]() {
        const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
        return scenario && scenario->getTextMessage().isShown() && game->machine().lastTextMessage() == solvedWord;
    };

    game->holdSound(salvationSound);
    clickSyllable(0);
    clickSyllable(1);
    const std::pair<int, int> last = syllableAt(2);
    game->click(last.first, last.second);
    game->step();
    game->click(exitX, exitY);
    game->step(3);
    ASSERT_TRUE(top()) << "left with the word unjudged";
    ASSERT_TRUE(game->runUntil<WatchResults>(120));
    game->step(2);
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(wordOnShow());
    ASSERT_TRUE(game->endSound(salvationSound));
    ASSERT_TRUE(runUntilCellar()) << "the exit clicked was dropped";
    EXPECT_TRUE(wordOnShow()) << "the cellar keeps the word";
    EXPECT_EQ("win", game->lastPuzzleExit());
}

namespace
{
// The sample's door with three of its four syllables configured, one wrong-word sound and no delay.
class CellarDoorsThreeSyllablesTest : public CellarDoorsTest
{
protected:
    CellarDoorsThreeSyllablesTest() : CellarDoorsTest("three_syllables") {}
};
}

TEST_F(CellarDoorsThreeSyllablesTest, AnUnconfiguredSyllableIsIdleAndAWrongWordIsToldAtOnce)
{
    playIntoCellar(false);
    record().lettersRevealed = true;
    ASSERT_TRUE(enterDoors());
    ASSERT_TRUE(inner<Idle>());
    ASSERT_EQ(3u, record().syllableNames.size());
    EXPECT_FALSE(visible("letters_covered"));

    // "syllable_03" is on the door but not configured.
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(syllableAt(3).first, syllableAt(3).second));
    std::size_t mark = game->sounds().size();
    clickSyllable(3);
    game->stepSeconds(1.1);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().attempt.empty());
    EXPECT_TRUE(soundsSince(mark, soundsFolder).empty());

    // A wrong word, twice: always the one sound, told in the frame of the judgement.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        mark = game->sounds().size();
        clickSyllable(2);
        clickSyllable(1);
        clickSyllable(0);
        for (int frame = 0; frame < 120 && !inner<WatchResults>(); ++frame)
            game->step();
        ASSERT_TRUE(inner<WatchResults>());
        EXPECT_EQ(std::string(soundsFolder) + "wrong_2", soundsSince(mark, soundsFolder).back());
        EXPECT_EQ(hint("incorrect_word"), lastMessage());
        EXPECT_FALSE(inner<WatchResults>()->getCountdown() && *inner<WatchResults>()->getCountdown() > 0.0);
        EXPECT_TRUE(record().attempt.empty());
        ASSERT_TRUE(runUntilIdle(150));
        EXPECT_FALSE(record().solved);
    }
}
