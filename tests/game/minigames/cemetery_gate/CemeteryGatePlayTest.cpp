#include "CemeteryGateRig.h"

#include "engine/core/StringBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/puzzles/frame/UselessApply.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
using FsmStates::MinigameFrame;

const char* const spinSound = "sound/sfx/mg/cemetery_gate/mg_spin_letter";
const char* const finishSound = "sound/sfx/mg/mg_finish";
const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
// The sample's entry and finish scripts: what the stones are for, and that the gate stands open.
const char* const onEnterHint = "puzzles/cemetery_gate/hints/on_enter";
const char* const finishedHint = "puzzles/cemetery_gate/hints/finished";

std::vector<std::uint32_t> positionsOf(const Gamecore::Minigames::Puzzles::CemeteryGate::Minigame& record)
{
    std::vector<std::uint32_t> positions;
    for (const auto& block : record.blocks)
        positions.push_back(block.position);
    return positions;
}

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int steps)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > steps)
            return false;
    return true;
}
}

TEST_F(CemeteryGateTest, ThePlayerTurnsTheBlocksToThePhraseAcrossALeaveAndASavedGame)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterGate());
    ASSERT_TRUE(idle());
    EXPECT_EQ(stringBase->get(Name<StringBase>(onEnterHint)), machine.lastTextMessage()) << "what the stones are for";
    EXPECT_TRUE(record().entered);
    ASSERT_TRUE(record().loaded);
    EXPECT_EQ("rest", record().phrase);
    ASSERT_EQ(4u, record().blocks.size());
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    std::size_t correct = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(upper(record().getShownLetters()[i]), letterOn(i)) << i;
        EXPECT_EQ(record().isBlockCorrect(i), showsLocked(i)) << i;
        correct += record().isBlockCorrect(i) ? 1 : 0;
    }
    EXPECT_LE(correct, 1u);
    const std::pair<int, int> first = GameDriver::centreOf(*block(0));
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(first.first, first.second));

    // A release on a block without its press clicks nothing.
    const std::vector<std::uint32_t> start = positionsOf(record());
    game->leftUp(first.first, first.second);
    game->step(2);
    EXPECT_EQ(start, positionsOf(record()));
    EXPECT_EQ(0, count(spinSound));

    // The first block turned on to its phrase letter click by click; a few more by the story's moves,
    // which leave the gate through "exit" half done; the rest after a leave and a saved game.
    const std::string& hint = stringBase->get(Name<StringBase>("puzzles/cemetery_gate/hints/block_locked"));
    bool lockedTried = false;
    bool busyTried = false;
    bool lastTried = false;
    auto turnToPhrase = [&](std::size_t i) {
        while (!record().isBlockCorrect(i))
        {
            const auto& ring = record().blocks[i];
            const std::uint32_t next = static_cast<std::uint32_t>((ring.position + 1) % ring.letters.size());
            const long spins = count(spinSound);
            clickBlock(i);
            game->step();
            ASSERT_TRUE(top());
            EXPECT_EQ(next, record().blocks[i].position) << "stored at once";
            EXPECT_EQ(spins + 1, count(spinSound));
            EXPECT_TRUE(top()->busy);
            const std::pair<int, int> at = GameDriver::centreOf(*block(i));
            EXPECT_EQ(MinigameFrame::waitCursor(), game->cursorAt(at.first, at.second));
            if (!busyTried)
            {
                // Clicks during the turn are swallowed.
                busyTried = true;
                const std::vector<std::uint32_t> now = positionsOf(record());
                clickBlock(i == 0 ? 1 : 0);
                game->step();
                EXPECT_EQ(now, positionsOf(record()));
                EXPECT_EQ(spins + 1, count(spinSound));
            }
            if (record().getShownLetters() == record().phrase)
            {
                lastTried = true;
                EXPECT_FALSE(record().solved) << "the finish waits for the turn's end";
                EXPECT_EQ(0, count(finishSound));
            }
            ASSERT_TRUE(runUntilTurned());
            game->step(2);
            EXPECT_EQ(upper(ring.letters[next]), letterOn(i));
            EXPECT_EQ(record().isBlockCorrect(i), showsLocked(i));
        }
        if (!lockedTried && !record().solved)
        {
            // A block on its letter is locked: the hint, no turn, no sound.
            lockedTried = true;
            const long spins = count(spinSound);
            const std::uint32_t position = record().blocks[i].position;
            clickBlock(i);
            game->step(3);
            EXPECT_EQ(hint, machine.lastTextMessage());
            EXPECT_FALSE(hint.empty());
            EXPECT_EQ(position, record().blocks[i].position);
            EXPECT_EQ(spins, count(spinSound));
        }
    };
    turnToPhrase(0);
    EXPECT_TRUE(lockedTried);
    EXPECT_TRUE(busyTried);
    const long spinsBefore = count(spinSound);
    ASSERT_TRUE(StoryMoves::halfSolveCemeteryGate(*game));
    EXPECT_LT(spinsBefore, count(spinSound));
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(top());
    EXPECT_EQ("user_request", lastPuzzleExit());

    // The game saves as it ends; back in, the continued game has the same letters, the right ones
    // locked, and the story's moves finish the half-done gate.
    const std::vector<std::uint32_t> halfway = positionsOf(record());
    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ(halfway, positionsOf(record()));
    EXPECT_TRUE(record().entered);
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(enterGate());
    EXPECT_EQ(halfway, positionsOf(record()));
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(upper(record().getShownLetters()[i]), letterOn(i)) << i;
        EXPECT_EQ(record().isBlockCorrect(i), showsLocked(i)) << i;
    }

    // The story's moves turn all but the last wrong block; the last one by hand: the finish waits for
    // its turn's end, then the gate is solved and stays on show until the moves leave it.
    ASSERT_TRUE(StoryMoves::turnGateBlocksButLast(*game));
    std::size_t last = 0;
    while (last < 4 && record().isBlockCorrect(last))
        ++last;
    ASSERT_LT(last, 4u);
    EXPECT_FALSE(record().solved);
    ASSERT_NO_FATAL_FAILURE(turnToPhrase(last));
    EXPECT_TRUE(lastTried);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(stringBase->get(Name<StringBase>(finishedHint)), game->machine().lastTextMessage())
        << "the gate says it is open";
    ASSERT_TRUE(top());
    EXPECT_EQ(0, *top()->exitReason);
    ASSERT_TRUE(StoryMoves::solveCemeteryGate(*game));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("rest", record().getShownLetters());
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ("win", lastPuzzleExit());

    // The solved gate: every block locked, no meter, a block only clicks idly.
    ASSERT_TRUE(enterGate());
    ASSERT_TRUE(hud());
    EXPECT_FALSE(hud()->isSkipActive());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(showsLocked(i)) << i;
    EXPECT_EQ(MinigameFrame::interactCursor(), game->cursorAt(first.first, first.second));
    const long idleClicks = count(idleClickSound);
    const std::vector<std::uint32_t> solved = positionsOf(record());
    clickBlock(0);
    game->step(3);
    EXPECT_EQ(idleClicks + 1, count(idleClickSound));
    EXPECT_EQ(solved, positionsOf(record()));
    EXPECT_EQ(1, count(finishSound));

    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
}

TEST_F(CemeteryGateTest, TheHudSkipPutsEveryBlockOnItsLetterAndTheCheatThenPassesOn)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterGate());
    ASSERT_FALSE(record().solved);

    // The entry's message, read, is clicked away from over the HUD; then the full meter, its button and
    // the confirmation's "yes".
    machine.removeTextMessage(false);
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
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("rest", record().getShownLetters());
    EXPECT_EQ(1, count("sound/sfx/mg/mg_finish"));
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_TRUE(idle()) << "rebuilt from Init";
    EXPECT_FALSE(hud()->isSkipActive());
    EXPECT_EQ(stringBase->get(Name<StringBase>(finishedHint)), machine.lastTextMessage()) << "as a solve says it";

    // Every block locked with its capital drawn a little below its middle, in the configured colour.
    game->step();
    const ReadbackFrame frame = game->frame();
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(showsLocked(i));
        EXPECT_EQ(upper("rest"[i]), letterOn(i));
        const std::pair<int, int> centre = GameDriver::centreOf(*block(i));
        EXPECT_TRUE(near(frame.at(centre.first - 55, centre.second - 55), 0x375532, 8)) << "the locked block's edge";
        int lettered = 0;
        for (int y = centre.second - 40; y < centre.second + 40; ++y)
            for (int x = centre.first - 40; x < centre.first + 40; ++x)
                lettered += near(frame.at(x, y), 0xF0E8D0, 24) ? 1 : 0;
        EXPECT_GT(lettered, 40) << "the letter's pixels";
    }

    // The cheat on the solved gate goes on and changes nothing here.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_TRUE(top());
    EXPECT_EQ(1, count("sound/sfx/mg/mg_finish"));

    clickExit();
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ("skip", lastPuzzleExit());
}

TEST_F(CemeteryGateTest, AGameEndedWhileTheLastBlockTurnsFinishesTheGateWhenEnteredAgain)
{
    playIntoGraveyard();
    ASSERT_TRUE(enterGate());
    std::size_t last = 0;
    ASSERT_NO_FATAL_FAILURE(clickTheLastTurn(last));

    game->restart();
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_FALSE(record().solved);
    ASSERT_TRUE(enterGate());
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(hud()->isSkipActive());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(showsLocked(i)) << i;
}

TEST_F(CemeteryGateTest, AnItemClickedWhileTheLastBlockTurnsEndsTheTurnAndIsHeldWithoutUse)
{
    Fsm& machine = playIntoGraveyard();
    const Name<Gamecore::InventoryObject> candle("candle");
    ASSERT_TRUE(machine.addInventoryObject(candle, false));
    ASSERT_TRUE(enterGate());
    std::size_t last = 0;
    ASSERT_NO_FATAL_FAILURE(clickTheLastTurn(last));

    // The candle from the strip mid-turn: the turn ends at once, its letter shown and locked, and the
    // phrase it completes finishes the gate; the candle hangs on the cursor without use.
    const long puts = count(MinigameFrame::putSound);
    ASSERT_TRUE(game->takeFromInventory(candle));
    game->step(3);
    typedef FsmStates::UselessApply<FsmStates::CemeteryGateStates::Control> Held;
    const Held* held = game->state<Held>();
    ASSERT_TRUE(held);
    EXPECT_EQ(candle, *held->getObject());
    EXPECT_TRUE(machine.attachedCursorAllowed);
    EXPECT_FALSE(top()->busy);
    EXPECT_EQ(upper(record().phrase[last]), letterOn(last));
    EXPECT_TRUE(showsLocked(last));
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));

    // A click on the scene puts it back.
    game->click(512, 100);
    game->step(3);
    EXPECT_TRUE(idle());
    EXPECT_FALSE(machine.attachedCursorAllowed);
    EXPECT_EQ(puts + 1, count(MinigameFrame::putSound));
    EXPECT_EQ(1, count(finishSound));
}

namespace
{
// The sample's gate with a layout that lacks "block_03".
class CemeteryGateWithoutThirdBlockTest : public CemeteryGateTest
{
protected:
    CemeteryGateWithoutThirdBlockTest()
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/cemetery_gate/no_third_block");
    }
};
}

TEST_F(CemeteryGateWithoutThirdBlockTest, TheGateWaitsWithoutLettersWhileTheCheatAndExitStillWork)
{
    Fsm& machine = playIntoGraveyard();
    ASSERT_TRUE(enterGate());
    EXPECT_FALSE(idle()) << "Init waits";
    EXPECT_FALSE(top()->layoutLoaded);
    EXPECT_TRUE(top()->letterTexts.empty());
    const std::vector<std::uint32_t> start = positionsOf(record());
    clickBlock(0);
    game->step(3);
    EXPECT_EQ(start, positionsOf(record()));
    EXPECT_EQ(0, count(spinSound));

    // The F1 cheat solves it, the finish heard after the cheat, not inside it.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    EXPECT_FALSE(record().solved);
    game->step(3);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("rest", record().getShownLetters());
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(idle());

    clickExit();
    EXPECT_FALSE(top());
    ASSERT_TRUE(runUntilGraveyard());
    EXPECT_EQ("win", lastPuzzleExit()) << "the cheat is no skip";
}
