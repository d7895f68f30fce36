#include "OuijiBoardRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/scripting/ScriptCalls.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using namespace FsmStates::OuijiBoardStates::ControlStates;
using FsmStates::MinigameFrame;

const char* const moveSound = "sound/sfx/mg/mg_board_move";
const char* const rightSound = "sound/sfx/mg/mg_high_light";
const char* const wrongSound = "sound/sfx/mg/mg_wrong_name";
const char* const finishSound = "sound/sfx/mg/mg_finish";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

bool nearly(const Math::Vector3& a, const Math::Vector3& b)
{
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
}

// The planchette's lens, in the middle of its picture.
const std::uint32_t planchetteLens = 0xFAE696;
}

TEST_F(OuijiBoardTest, ThePlayerSpellsThePhrasePastAWrongLetterOpensTheBoardAndTakesTheReward)
{
    Fsm& machine = playIntoHall();
    gameData->tutorialsEnabled = true;
    ASSERT_TRUE(enterBoard());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().entered);
    EXPECT_EQ("wick", record().phrase);
    EXPECT_EQ(machine.lastTextMessage(), stringBase->get(Name<StringBase>("puzzles/ouiji_board/hints/on_enter")));
    EXPECT_EQ(1u, gameData->shownTutorialBubbles.count(9)) << "the board's tutorial bubble";
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    for (char letter : std::string("abcwxyz"))
        EXPECT_FLOAT_EQ(0.0f, object(highlightOf(letter))->getAlpha()) << letter;

    // The cursors of a closed board.
    const std::pair<int, int> w = GameDriver::centreOf(*object(symbolOf('w')));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(w.first, w.second));
    const std::pair<int, int> yes = GameDriver::centreOf(*object("yes"));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(yes.first, yes.second));
    EXPECT_EQ(MinigameFrame::exitCursor(), game->cursorAt(90, 600));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(500, 160)) << "the bare board";

    // "w", on a turned tile: the planchette glides onto its middle, turned as the tile is, busy meanwhile.
    const SceneObject2d& planchette = *object("planchette");
    const SceneObject2d& tileW = *object(symbolOf('w'));
    clickObject(symbolOf('w'));
    game->step();
    const PlanchetteMoving* moving = inner<PlanchetteMoving>();
    ASSERT_TRUE(moving);
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(1, count(moveSound));
    const Math::Quaternion& turn = tileW.getRotation();
    EXPECT_NE(turn, Math::Quaternion()) << "the sample turns this tile";
    Math::Vector3 expected = tileW.getPosition() + turn.rotate(Math::Vector3(25.0f, 25.0f, 0.0f)) +
                             turn.rotate(Math::Vector3(-36.0f, -36.0f, 0.0f));
    expected.z = planchette.getPosition().z;
    const Gamecore::Minigames::Puzzles::OuijiBoard::PlanchetteGlide glide = moving->getGlide();
    EXPECT_TRUE(nearly(expected, glide.to));
    EXPECT_NEAR(Math::length(glide.to - glide.from) / 600.0, glide.seconds, 1e-6);
    EXPECT_GT(glide.seconds, 0.1);
    // Clicks on the board while it moves do nothing; the cursor waits. (An exit clicked meanwhile is taken
    // once the planchette stands.)
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(w.first, w.second));
    game->click(500, 160);
    clickObject(symbolOf('a'));
    game->step(2);
    EXPECT_TRUE(top());
    EXPECT_EQ(moving, inner<PlanchetteMoving>());
    EXPECT_EQ(1, count(moveSound));
    game->stepSeconds(glide.seconds);
    game->step(3);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ("w", record().typedText);
    EXPECT_EQ(1, count(rightSound));
    EXPECT_FLOAT_EQ(1.0f, object(highlightOf('w'))->getAlpha());
    EXPECT_TRUE(nearly(glide.to, planchette.getPosition()));
    EXPECT_EQ(turn, planchette.getRotation());
    // The planchette's lens lies on the middle of the tile.
    game->moveMouse(1000, 20);
    game->step();
    const ReadbackFrame frame = game->frame();
    EXPECT_TRUE(near(frame.at(w.first, w.second), planchetteLens)) << std::hex << frame.at(w.first, w.second);

    // The tile it rests on does not send it again.
    clickObject(symbolOf('w'));
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ(1, count(moveSound));

    // A wrong letter is judged by its sound and cut at once; its tile is not lit.
    ASSERT_GT(glideTo(symbolOf('x')), 0);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_EQ(1, count(wrongSound));
    EXPECT_EQ("w", record().typedText);
    EXPECT_FLOAT_EQ(0.0f, object(highlightOf('x'))->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, object(highlightOf('w'))->getAlpha());

    // The rest of the phrase: the board opens and says so, and what is left to do.
    for (char letter : std::string("ick"))
        ASSERT_GT(glideTo(symbolOf(letter)), 0) << letter;
    for (unsigned frame = 0; frame < 240 && !inner<Opened>(); ++frame)
        game->step();
    ASSERT_TRUE(inner<Opened>());
    game->step(2);
    EXPECT_EQ(machine.lastTextMessage(), stringBase->get(Name<StringBase>("puzzles/ouiji_board/hints/opened")));

    // Its reward taken as the story's player takes it, which returns to the hall.
    ASSERT_TRUE(StoryMoves::solveOuijiBoard(*game));
    EXPECT_TRUE(record().opened);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(top());
    EXPECT_TRUE(inHall());
    EXPECT_EQ("win", lastPuzzleExit());
    EXPECT_EQ("wick", record().typedText);
    EXPECT_EQ(4, count(rightSound));
    EXPECT_EQ(1, count(wrongSound));
    EXPECT_EQ(1, count(finishSound)) << "no second sound at the finish";

    // Entered again, once the finish's word was read, the board is open and takes no more clicks.
    game->stepSeconds(5.0);
    ASSERT_TRUE(enterBoard());
    ASSERT_TRUE(inner<Opened>());
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_FALSE(FsmStates::GameplayScenario::live()->getTextMessage().isShown()) << "no hint on an opened board";
    EXPECT_TRUE(visible("back_no_board"));
    EXPECT_FALSE(visible("back"));
    for (const char* name : {"yes", "no", "goodbye", "planchette", "smb001", "smb024", "smb024_hl", "smb023_hl"})
        EXPECT_FALSE(visible(name)) << name;
    const std::pair<int, int> board = GameDriver::centreOf(*object("back_no_board"));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(board.first, board.second));
    game->click(board.first, board.second);
    game->step(3);
    EXPECT_TRUE(inner<Opened>());
    game->click(90, 600);
    game->step(3);
    EXPECT_TRUE(inHall());
    EXPECT_EQ("user_request", lastPuzzleExit());
}

TEST_F(OuijiBoardTest, TravelKeepsTheLettersWhileExitAndGoodbyeForgetThemAndWordsTypeNothing)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(machine.addInventoryObject(Name<Gamecore::InventoryObject>("candle"), false));
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('w')), 0);
    ASSERT_GT(glideTo(symbolOf('i')), 0);
    // "yes" and "no" take the planchette but type nothing; after "yes" the "i" can be typed again.
    ASSERT_GT(glideTo("yes"), 0);
    ASSERT_GT(glideTo("no"), 0);
    EXPECT_EQ("wi", record().typedText);
    EXPECT_EQ(4, count(moveSound));
    // An object of the strip has no use here: it is held, then put back with a click.
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>("candle")));
    game->step();
    EXPECT_TRUE(inner<FsmStates::UselessApply<FsmStates::OuijiBoardStates::Control>>());
    game->click(500, 160);
    game->step(2);
    EXPECT_TRUE(inner<Idle>());
    EXPECT_EQ("wi", record().typedText);

    // Travel leaves the letters in the record; the board shows them lit again.
    machine.processEvent(FsmEvents::GotoInZoneLocation(key("manor"), key("hall")));
    ASSERT_TRUE(runUntilHall());
    EXPECT_EQ("wi", record().typedText);
    EXPECT_EQ("user_request", lastPuzzleExit());
    ASSERT_TRUE(enterBoard());
    ASSERT_TRUE(inner<Idle>());
    EXPECT_FLOAT_EQ(1.0f, object(highlightOf('w'))->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, object(highlightOf('i'))->getAlpha());
    EXPECT_FLOAT_EQ(0.0f, object(highlightOf('c'))->getAlpha());
    ASSERT_GT(glideTo(symbolOf('c')), 0);
    EXPECT_EQ("wic", record().typedText);

    // "goodbye" glides there and leaves, forgetting the letters.
    ASSERT_GT(glideTo("goodbye"), 0);
    game->step(3);
    EXPECT_FALSE(top());
    EXPECT_TRUE(inHall());
    EXPECT_EQ("", record().typedText);

    // So does "exit".
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('w')), 0);
    EXPECT_EQ("w", record().typedText);
    game->click(90, 600);
    game->step(3);
    EXPECT_TRUE(inHall());
    EXPECT_EQ("", record().typedText);
    EXPECT_FALSE(record().opened);

    // As a game saved with all but the last letter: the last one opens the board in two stages, the
    // skip meter gone and the board busy meanwhile; the opened board invites the click that takes the
    // reward.
    record().typedText = "wic";
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('k')), 0);
    EXPECT_EQ("wick", record().typedText);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_TRUE(record().opened);
    const OpenFx* opening = inner<OpenFx>();
    ASSERT_TRUE(opening);
    EXPECT_EQ(1, opening->getStage());
    EXPECT_TRUE(top()->busy);
    EXPECT_TRUE(visible("fx_open"));
    EXPECT_TRUE(visible("back"));
    for (int frame = 0; frame < 120 && inner<OpenFx>() && inner<OpenFx>()->getStage() == 1; ++frame)
        game->step();
    ASSERT_TRUE(inner<OpenFx>());
    EXPECT_EQ(2, inner<OpenFx>()->getStage());
    EXPECT_TRUE(visible("back_no_board"));
    EXPECT_FALSE(visible("back"));
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(game->runUntil<Opened>(120));
    EXPECT_FALSE(top()->busy);
    EXPECT_FALSE(visible("fx_open"));
    EXPECT_FALSE(record().solved);
    const std::pair<int, int> board = GameDriver::centreOf(*object("back_no_board"));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(board.first, board.second));
}

TEST_F(OuijiBoardTest, ALetterCountsFromItsClickThoughThePlayerTravelsOrTheGameEndsWhileThePlanchetteGlides)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('w')), 0);
    // The letter clicked, then away while the planchette glides to it.
    const auto travelWhileGliding = [&](char letter) {
        clickObject(symbolOf(letter));
        game->step(3);
        ASSERT_TRUE(inner<PlanchetteMoving>()) << letter;
        machine.processEvent(FsmEvents::GotoInZoneLocation(key("manor"), key("hall")));
        ASSERT_TRUE(runUntilHall());
    };
    travelWhileGliding('i');
    EXPECT_EQ("wi", record().typedText);
    // A wrong letter is not typed.
    ASSERT_TRUE(enterBoard());
    travelWhileGliding('x');
    EXPECT_EQ("wi", record().typedText);

    // The last letter, the game ended while the planchette glides: entered in the continued game, the
    // board opens.
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('c')), 0);
    clickObject(symbolOf('k'));
    game->step(3);
    ASSERT_TRUE(inner<PlanchetteMoving>());
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilHall());
    EXPECT_EQ("wick", record().typedText);
    ASSERT_TRUE(enterBoard());
    for (unsigned frame = 0; frame < 240 && !inner<Opened>(); ++frame)
        game->step();
    EXPECT_TRUE(inner<Opened>());
    EXPECT_TRUE(record().opened);
}

TEST_F(OuijiBoardTest, TheHudSkipOpensTheBoardWithTheLettersKeptAndAContinuedGameKeepsBoth)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('w')), 0);
    ASSERT_GT(glideTo(symbolOf('i')), 0);

    // The full meter, its button and the confirmation's "yes"; the hint shown at entry goes first.
    ASSERT_TRUE(dismissTextMessage());
    machine.processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
    game->step(3);
    ASSERT_TRUE(hud());
    game->clickOn(hud()->getGui(), "button_skip_puzzle");
    game->step(3);
    const auto* dialog = game->state<FsmStates::DialogStates::Open>();
    ASSERT_TRUE(dialog);
    game->clickOn(dialog->getGui(), "button_yes");
    game->step(5);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().opened);
    EXPECT_FALSE(record().solved);
    EXPECT_EQ("wi", record().typedText);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_TRUE(inner<Idle>()) << "the letters are not the phrase: the opened board rests in Idle";
    EXPECT_TRUE(visible("back_no_board"));
    EXPECT_FALSE(visible("back"));
    EXPECT_FALSE(visible("planchette"));
    EXPECT_FALSE(hud()->isSkipActive());

    // The cheat on an opened board is passed on and changes nothing here.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_TRUE(top());
    EXPECT_FALSE(record().solved);
    EXPECT_EQ(1, count(finishSound));

    // The emptied board's click finishes; the reason stays the skip.
    clickObject("back_no_board");
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(inHall());
    EXPECT_EQ("skip", lastPuzzleExit());
    EXPECT_EQ("wi", record().typedText) << "solved: the letters stay";

    // The game saves as it ends; a continued game has the board as it was.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilHall());
    EXPECT_TRUE(record().entered);
    EXPECT_TRUE(record().opened);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("wi", record().typedText);
    ASSERT_TRUE(enterBoard());
    EXPECT_TRUE(visible("back_no_board"));
    EXPECT_FALSE(visible("smb023"));
}

namespace
{
// A way the board is opened without its phrase.
struct SkipWay : NamedCase
{
    enum Way
    {
        hudSkip,
        cheatKey,
        scriptSkip,
        cheatSolve
    };
    Way way;
};

class OuijiBoardSkipWayTest : public OuijiBoardTest, public testing::WithParamInterface<SkipWay>
{
};

// However it is skipped, the opened board says what it says when the phrase opens it: that it lies open
// and its empty board is to be clicked (a skip opened it without a word).
TEST_P(OuijiBoardSkipWayTest, TheSkippedBoardSaysItLiesOpen)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterBoard());
    ASSERT_GT(glideTo(symbolOf('w')), 0);
    ASSERT_TRUE(dismissTextMessage());
    const std::string opened = stringBase->get(Name<StringBase>("puzzles/ouiji_board/hints/opened"));
    switch (GetParam().way)
    {
    case SkipWay::hudSkip:
        ASSERT_TRUE(game->skipThroughHud());
        break;
    case SkipWay::cheatKey:
        machine.cheatsEnabled = true;
        game->press(112);
        game->step(3);
        break;
    case SkipWay::scriptSkip:
        machine.processEvent(HudEvents::ResetSkipPuzzleProgress(1.0f));
        game->step(3);
        runScriptString("skipMinigame()", "/minigames/ouiji_board/test");
        game->step(3);
        break;
    case SkipWay::cheatSolve:
        ASSERT_TRUE(const_cast<FsmStates::MinigameOuijiBoard*>(top())->cheatSolve());
        game->step(3);
        break;
    }
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().opened);
    EXPECT_EQ(1, std::count(game->textMessages().begin(), game->textMessages().end(), opened));
    const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(scenario->getTextMessage().isShown());
    EXPECT_EQ(opened, machine.lastTextMessage());
}

INSTANTIATE_TEST_SUITE_P(Ways, OuijiBoardSkipWayTest,
                         testing::Values(SkipWay{{"HudSkip"}, SkipWay::hudSkip}, SkipWay{{"CheatKey"}, SkipWay::cheatKey},
                                         SkipWay{{"ScriptSkip"}, SkipWay::scriptSkip},
                                         SkipWay{{"CheatSolve"}, SkipWay::cheatSolve}),
                         testing::PrintToStringParamName());
}
