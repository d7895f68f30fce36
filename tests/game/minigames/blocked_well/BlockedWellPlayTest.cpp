#include "BlockedWellRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/HudEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;

const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
const char* const wrongSound = "sound/sfx/mg/mg_wrong_name";
const char* const nameSound = "sound/sfx/mg/mg_high_light";
const char* const finishSound = "sound/sfx/mg/mg_finish";

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}

std::vector<std::uint32_t> indices(std::initializer_list<std::uint32_t> list) { return list; }
}

TEST_F(BlockedWellTest, ThePlayerSpellsTheNamesOntoTheirPlaquesAcrossALeaveAndASavedGame)
{
    Fsm& machine = playToWell();
    ASSERT_TRUE(enterWell());
    ASSERT_TRUE(idle());
    ASSERT_TRUE(record().loaded);
    EXPECT_TRUE(record().entered);
    EXPECT_TRUE(record().areAllNamesKnown()) << "the well's script told the names";
    const std::string firstEnter = stringBase->get(Name<StringBase>("puzzles/blocked_well/hints/first_enter"));
    EXPECT_FALSE(firstEnter.empty());
    EXPECT_EQ(firstEnter, machine.lastTextMessage());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    EXPECT_EQ("true nil nil false 0 end", probe("blockedWell_isNameKnown('leo'), blockedWell_isNameKnown('nobody'), "
                                                "blockedWell_isNameKnown(12), blockedWell_isNameSpelled('Mara'), "
                                                "blockedWell_getNumSpelledNames(), 'end'"));
    for (std::size_t i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(plaque(i)) << i;
        EXPECT_EQ(0.0f, plaqueAlpha(i)) << i;
        EXPECT_EQ(0.0f, object(numbered("progress_", i + 1))->getAlpha()) << i;
    }

    // The highlight follows the pointer from letter to letter.
    const std::pair<int, int> a = GameDriver::centreOf(*letter('A'));
    const std::pair<int, int> b = GameDriver::centreOf(*letter('B'));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(a.first, a.second));
    game->step();
    EXPECT_TRUE(highlight('A')->isVisible());
    game->moveMouse(b.first, b.second);
    game->step();
    EXPECT_FALSE(highlight('A')->isVisible());
    EXPECT_TRUE(highlight('B')->isVisible());
    // Resting on the HUD the pointer is over no letter, and none stays lit; back on the letter it lights.
    game->moveOnto(hud()->getGui(), "button_menu");
    game->step();
    EXPECT_FALSE(highlight('B')->isVisible());
    EXPECT_FALSE(control()->getHighlighted());
    game->moveMouse(b.first, b.second);
    game->step();
    EXPECT_TRUE(highlight('B')->isVisible());

    // "B" begins no name: the word fades out and is gone.
    const long clicksBefore = count(idleClickSound);
    clickLetter('B');
    game->step();
    EXPECT_EQ("B", word());
    EXPECT_TRUE(top()->busy);
    EXPECT_EQ(clicksBefore + 1, count(idleClickSound)) << "the letter's sound";
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ(1, count(wrongSound));
    EXPECT_EQ("", word());
    EXPECT_TRUE(record().spelled.empty());

    // "L": while it fades in the cursor waits, clicks are swallowed and the highlights stand still.
    clickLetter('L');
    game->step();
    ASSERT_TRUE(top()->busy);
    EXPECT_TRUE(highlight('L')->isVisible());
    const std::pair<int, int> e = GameDriver::centreOf(*letter('E'));
    EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(e.first, e.second));
    clickLetter('E');
    game->step();
    EXPECT_TRUE(highlight('L')->isVisible());
    EXPECT_FALSE(highlight('E')->isVisible());
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_EQ("L", word()) << "the click while busy was swallowed";
    EXPECT_FALSE(highlight('L')->isVisible()) << "in line with the pointer again";
    EXPECT_TRUE(highlight('E')->isVisible());

    // "LEO" is a known name: its plaque fades in where the word stood and the first lamp lights.
    spell("E");
    EXPECT_EQ("LE", word());
    const long clicks = count(idleClickSound);
    spell("O");
    EXPECT_EQ(indices({0}), record().spelled);
    EXPECT_EQ(clicks + 1, count(idleClickSound));
    ASSERT_EQ(1, count(nameSound));
    EXPECT_LT(std::find(game->sounds().rbegin(), game->sounds().rend(), std::string(nameSound)),
              std::find(game->sounds().rbegin(), game->sounds().rend(), std::string(idleClickSound)))
        << "the letter's click, then the name's sound";
    EXPECT_EQ("", word());
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(0));
    EXPECT_FLOAT_EQ(record().namePositions[0].x, plaque(0)->getPosition().x);
    EXPECT_FLOAT_EQ(record().namePositions[0].y, plaque(0)->getPosition().y);
    EXPECT_FLOAT_EQ(1.0f, object("progress_01")->getAlpha());
    EXPECT_FLOAT_EQ(0.0f, object("progress_02")->getAlpha());
    EXPECT_EQ("true 1 end", probe("blockedWell_isNameSpelled('leo'), blockedWell_getNumSpelledNames(), 'end'"));

    // The plaque is drawn at name position 1 in the names' colour.
    {
        game->step();
        const ReadbackFrame frame = game->frame();
        const Math::Vector3& at = record().namePositions[0];
        int inked = 0;
        for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y) + 60; ++y)
            for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x) + 200; ++x)
                inked += near(frame.at(x, y), 0xFFD060, 24) ? 1 : 0;
        EXPECT_GT(inked, 60) << "the name's pixels";
    }

    // Out through "exit" and back: the name stands on its plaque, the word is empty.
    clickExit();
    ASSERT_FALSE(top());
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("user_request", game->lastPuzzleExit());
    const long popUps = count("sound/sfx/sfx_reactive_pop_up");
    ASSERT_TRUE(enterWell());
    ASSERT_TRUE(idle());
    EXPECT_EQ("", word());
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(0));
    EXPECT_FLOAT_EQ(record().namePositions[0].y, plaque(0)->getPosition().y);
    EXPECT_FLOAT_EQ(1.0f, object("progress_01")->getAlpha());
    EXPECT_FLOAT_EQ(0.0f, object("progress_02")->getAlpha());
    EXPECT_EQ(popUps, count("sound/sfx/sfx_reactive_pop_up")) << "the first visit's message only once";
    clickExit();
    ASSERT_TRUE(runUntilWell());

    // The game saves as it ends; the continued game resumes at the well with the name spelled.
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ(indices({0}), record().spelled);
    ASSERT_TRUE(enterWell());
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(0));
    EXPECT_FLOAT_EQ(1.0f, object("progress_01")->getAlpha());

    // Letters that begin only a name the player does not know are refused at once.
    record().known[2] = false;
    const long wrongBefore = count(wrongSound);
    spell("M");
    EXPECT_EQ(wrongBefore + 1, count(wrongSound));
    EXPECT_EQ("", word());

    // "LEO" is spelled already: the word passes through it to "LEON".
    const long namesBefore = count(nameSound);
    spell("LEO");
    EXPECT_EQ("LEO", word());
    EXPECT_EQ(indices({0}), record().spelled);
    EXPECT_EQ(namesBefore, count(nameSound));
    spell("N");
    EXPECT_EQ(indices({0, 1}), record().spelled);
    EXPECT_EQ(namesBefore + 1, count(nameSound));
    EXPECT_FLOAT_EQ(record().namePositions[1].y, plaque(1)->getPosition().y);
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(1));
    EXPECT_FLOAT_EQ(1.0f, object("progress_02")->getAlpha());

    // An inventory object taken in the middle of a word has no use here; the word is lost with it.
    record().known[2] = true;
    spell("MA");
    EXPECT_EQ("MA", word());
    runScriptString("addInventoryObject('candle')", "/locations/well/test");
    game->step(30);
    ASSERT_TRUE(game->takeFromInventory(Name<Gamecore::InventoryObject>("candle")));
    game->step(2);
    EXPECT_TRUE(game->state<FsmStates::UselessApply<FsmStates::BlockedWellStates::Control>>());
    game->click(512, 330);
    game->step(3);
    ASSERT_TRUE(idle());
    EXPECT_EQ("", word());

    // The last name finishes the puzzle, once: the story's moves spell what is left.
    ASSERT_TRUE(StoryMoves::playBlockedWellToWin(*game));
    EXPECT_EQ(indices({0, 1, 2}), record().spelled);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(top());
    EXPECT_EQ(0, *top()->exitReason);
    EXPECT_FLOAT_EQ(record().namePositions[2].y, plaque(2)->getPosition().y);
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(2));
    EXPECT_EQ("true end", probe("isInState('village.well.mg_blocked_well', 'free'), 'end'")) << "onFinish ran";
    EXPECT_EQ(wellFree(), game->machine().lastTextMessage()) << "the player is told the well is free";

    // A letter of the solved puzzle only clicks idly.
    const std::pair<int, int> l = GameDriver::centreOf(*letter('L'));
    EXPECT_EQ(MinigameFrame::idleCursor(), game->cursorAt(l.first, l.second));
    const long idleClicks = count(idleClickSound);
    clickLetter('L');
    game->step(3);
    EXPECT_EQ("MARA", word()) << "the last word stays faded out";
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ(idleClicks + 1, count(idleClickSound)) << "the idle cursor's click only";
    EXPECT_EQ(1, count(finishSound));

    ASSERT_TRUE(StoryMoves::solveBlockedWell(*game)) << "on the solved well: out through \"exit\"";
    EXPECT_TRUE(atWell());
    EXPECT_EQ("win", game->lastPuzzleExit());
}

TEST_F(BlockedWellTest, TheSkipWaitsForEveryNameThenAppendsTheMissingOnesInOrder)
{
    Fsm& machine = playToWell();
    // Two names told by a script, one of them twice and in small letters; the third stays unknown.
    runScriptString("blockedWell_addKnownName('leo') blockedWell_addKnownName('LEON') blockedWell_addKnownName('leo') "
                    "blockedWell_addKnownName('nobody')",
                    "/locations/well/test");
    EXPECT_EQ((std::vector<bool>{true, true, false}), record().known);
    runScriptString("gotoMinigameBlockedWell()", "/locations/well/test");
    ASSERT_TRUE(game->runUntil<FsmStates::MinigameBlockedWell>(60));
    game->step(3);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive()) << "no meter while a name is unknown";
    EXPECT_FALSE(game->skipThroughHud());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(3);
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top()->exitReason);
    EXPECT_TRUE(record().spelled.empty());
    clickExit();
    ASSERT_TRUE(runUntilWell());

    // Every name known and two spelled: the skip appends the third behind them.
    record().spelled = {2, 0};
    ASSERT_TRUE(enterWell());
    EXPECT_TRUE(hud()->isSkipActive());
    // The first visit's message, still up, goes first: it lies over the HUD's skip button.
    machine.removeTextMessage(false);
    game->stepSeconds(1.0);
    // A letter lit by the pointer on its way to the skip button is not left lit.
    const std::pair<int, int> l = GameDriver::centreOf(*letter('L'));
    game->moveMouse(l.first, l.second);
    game->step();
    ASSERT_TRUE(highlight('L')->isVisible());
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_EQ(wellFree(), machine.lastTextMessage()) << "the finish's message, as after the last name";
    for (const char c : std::string(letters))
        EXPECT_FALSE(highlight(c)->isVisible()) << c;
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(indices({2, 0, 1}), record().spelled);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(idle()) << "rebuilt from Init";
    EXPECT_FLOAT_EQ(record().namePositions[2].y, plaque(1)->getPosition().y);
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(1));
    EXPECT_FLOAT_EQ(1.0f, object("progress_03")->getAlpha());
    EXPECT_EQ("3 end", probe("blockedWell_getNumSpelledNames(), 'end'"));

    // The cheat on the solved puzzle passes on and changes nothing here.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_EQ(1, count(finishSound));

    clickExit();
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("skip", game->lastPuzzleExit());

    // Back again: every name on its plaque in the order it came.
    ASSERT_TRUE(enterWell());
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::uint32_t i = record().spelled[k];
        EXPECT_FLOAT_EQ(record().namePositions[k].y, plaque(i)->getPosition().y) << k;
        EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(i)) << k;
    }
    EXPECT_FALSE(hud()->isSkipActive());
}

namespace
{
// The sample's well with a layout that lacks "progress_02" and the plaque's fade as long as the lamps'.
class BlockedWellWithoutSecondLampTest : public BlockedWellTest
{
protected:
    BlockedWellWithoutSecondLampTest() { folders.push_back(MW_TEST_DATA_DIR "/game/blocked_well/no_second_lamp"); }
};
}

TEST_F(BlockedWellWithoutSecondLampTest, ANameWithoutItsLampStillEndsTheFadeAndTheCheatSolvesTheRest)
{
    Fsm& machine = playToWell();
    ASSERT_TRUE(enterWell());
    ASSERT_TRUE(idle());
    ASSERT_DOUBLE_EQ(record().correctNameTime, record().progressTime);
    ASSERT_FALSE(object("progress_02"));
    spell("LEO");
    spell("LEON");
    EXPECT_EQ(indices({0, 1}), record().spelled);
    EXPECT_FALSE(top()->busy);
    EXPECT_FLOAT_EQ(1.0f, plaqueAlpha(1));

    // The F1 cheat finishes it as a win.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(indices({0, 1, 2}), record().spelled);
    EXPECT_EQ(1, count(finishSound));
    clickExit();
    ASSERT_TRUE(runUntilWell());
    EXPECT_EQ("win", game->lastPuzzleExit());
}
