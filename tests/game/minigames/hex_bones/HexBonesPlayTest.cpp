#include "HexBonesRig.h"

#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace FsmStates::HexBonesStates::ControlStates;

const char* const highlightSound = "sound/sfx/mg/mg_high_light";
const char* const idleClickSound = "sound/sfx/sfx_m_click_idle";
const char* const finishSound = "sound/sfx/mg/mg_finish";

// A bone's face (ivory, yellow or green) rather than the dark board or the bone's dark letter and rim.
bool bright(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 100 && ((argb >> 8) & 0xFF) > 100;
}

TEST_F(HexBonesTest, ThePlayerThrowsTheBonesAndSwapsThemUntilTheySpellThePhrase)
{
    Fsm& machine = playIntoHall();
    // This seed leaves both e wrong after the throw. What draws random numbers between the seed and the
    // scramble (the sparks of the cursor over the bowl, among others) moves with the sample's data: when
    // the check below fails on its seed, pick another seed that leaves both e wrong.
    ASSERT_TRUE(enter(2));
    ASSERT_TRUE(inner<ThrowBones>());
    EXPECT_TRUE(record().entered);
    EXPECT_FALSE(record().started);
    EXPECT_EQ("hexmire", record().phrase);
    EXPECT_EQ(2u, record().countCorrectSlots()) << "bone 0 is locked and one more lies right by chance";
    EXPECT_EQ(0u, top()->board.slotOf(0));
    EXPECT_NE(std::string::npos, machine.lastTextMessage().find("hex_bones_first_enter")) << "the first entry's hint";
    ASSERT_TRUE(game->state<FsmStates::GameplayScenario>());
    EXPECT_TRUE(game->state<FsmStates::GameplayScenario>()->getTextMessage().isShown()) << "on show";
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_FALSE(bone(i)->isVisible()) << "still in the sack";
    EXPECT_EQ(FsmStates::MinigameFrame::interactCursor(), game->cursorAt(512, 500));

    // A click on the board before the throw tells nothing.
    machine.showTextMessage("marker");
    game->click(emptyX, emptyY);
    game->step(2);
    EXPECT_EQ("marker", machine.lastTextMessage());

    // The throw: the board darkens and clears again with the bones lying scrambled.
    const std::string scrambled = record().arrangement;
    game->click(512, 500);
    game->step();
    ASSERT_TRUE(inner<FxThrowBones>());
    EXPECT_TRUE(record().started);
    EXPECT_TRUE(visible("fader"));
    EXPECT_FALSE(visible("sack"));
    game->stepSeconds(1.2);
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(visible("fader"));
    EXPECT_EQ(scrambled, record().arrangement) << "the scramble happened at the entry";
    EXPECT_NE(std::string::npos, machine.lastTextMessage().find("hex_bones_message_scrambled"));
    EXPECT_EQ(1u, count("sound/sfx/mg/hex_bones/mg_bones_thrown"));
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive());
    game->moveMouse(emptyX, emptyY);
    game->step(4);
    const ReadbackFrame frame = game->frame();
    for (std::uint32_t i : {1u, 4u})
    {
        const Math::Vector3 slot = top()->board.slotPositions[top()->board.slotOf(i)];
        int faces = 0;
        for (int dy = 10; dy <= 90; dy += 10)
            for (int dx = 10; dx <= 70; dx += 10)
                faces += bright(frame.at(static_cast<int>(slot.x) + dx, static_cast<int>(slot.y) + dy)) ? 1 : 0;
        EXPECT_GT(faces, 20) << "bone " << i << " lies on its slot";
    }
    EXPECT_FALSE(bright(frame.at(emptyX, emptyY)));
    EXPECT_GT((frame.at(emptyX, emptyY) & 0xFF) + ((frame.at(emptyX, emptyY) >> 16) & 0xFF), 20u)
        << "the board, not the fader's black";

    // An empty spot of the board reminds of the task.
    machine.showTextMessage("marker");
    game->click(emptyX, emptyY);
    game->step(2);
    EXPECT_NE(std::string::npos, machine.lastTextMessage().find("hex_bones_message_scrambled"));

    // Two wrong bones with one letter trade places: nothing gets right, the pictures stay.
    const Record& r = record();
    std::vector<std::uint32_t> wrongEs;
    for (std::uint32_t i = 0; i < 7; ++i)
        if (r.phrase[i] == 'e' && top()->isBoneWrong(i))
            wrongEs.push_back(i);
    ASSERT_EQ(2u, wrongEs.size()) << "both e lie wrong with this seed: " << r.arrangement;
    const std::string before = r.arrangement;
    const Math::Vector3 place = bone(wrongEs[0])->getPosition();
    ASSERT_TRUE(swap(wrongEs[0], wrongEs[1]));
    EXPECT_EQ(before, r.arrangement);
    EXPECT_EQ(0u, count(highlightSound));
    EXPECT_TRUE(showsPicture(wrongEs[0], Picture::normal));
    EXPECT_TRUE(showsPicture(wrongEs[1], Picture::normal));
    EXPECT_NE(place.x, bone(wrongEs[0])->getPosition().x) << "the bones did trade places";

    // The locked bone takes no click; a wrong bone clicked twice is selected and let go.
    const std::pair<std::uint32_t, std::uint32_t> first = usefulSwap();
    EXPECT_EQ(FsmStates::MinigameFrame::idleCursor(), game->cursorAt(GameDriver::centreOf(*bone(0)).first,
                                                                     GameDriver::centreOf(*bone(0)).second));
    clickBone(0);
    EXPECT_TRUE(inner<SelectFirst>());
    const std::size_t clicks = count(idleClickSound);
    clickBone(first.first);
    ASSERT_TRUE(inner<SelectSecond>());
    EXPECT_TRUE(showsPicture(first.first, Picture::highlighted));
    clickBone(first.first);
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_TRUE(showsPicture(first.first, Picture::normal));
    EXPECT_EQ(clicks + 2, count(idleClickSound));

    // An item taken from the strip while a bone is selected goes back, the bone still selected.
    machine.addInventoryObject(Name<Gamecore::InventoryObject>("candle"), false);
    clickBone(first.first);
    machine.postDeferredEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>("candle")));
    game->step(2);
    ASSERT_TRUE(inner<FsmStates::UselessApply<FsmStates::HexBonesStates::Control>>());
    game->click(emptyX, emptyY);
    game->step(2);
    ASSERT_TRUE(inner<SelectSecond>());
    EXPECT_EQ(first.first, inner<SelectSecond>()->getFirstBone());
    EXPECT_TRUE(showsPicture(first.first, Picture::highlighted));

    // The swap puts the wanted letter on its slot: the bone locks and takes no more clicks.
    const std::size_t correct = record().countCorrectSlots();
    clickBone(first.second);
    ASSERT_TRUE(inner<FxSwapBones>());
    game->step();
    EXPECT_LT(bone(first.first)->getPosition().z, -1.0f) << "in front of the board on the way";
    for (int frame = 0; frame < 120 && !inner<SelectFirst>(); ++frame)
        game->step();
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_GT(record().countCorrectSlots(), correct);
    EXPECT_EQ(1u, count(highlightSound));
    // The second bone now lies on the slot its letter belongs to.
    EXPECT_FALSE(top()->isBoneWrong(first.second));
    EXPECT_TRUE(showsPicture(first.second, Picture::locked));
    const std::pair<int, int> locked = GameDriver::centreOf(*bone(first.second));
    EXPECT_EQ(FsmStates::MinigameFrame::idleCursor(), game->cursorAt(locked.first, locked.second));
    clickBone(first.second);
    EXPECT_TRUE(inner<SelectFirst>()) << "a locked bone is not selected";
    for (std::uint32_t i = 0; i < 7; ++i)
    {
        const Math::Vector3 p = bone(i)->getPosition();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << i;
        EXPECT_LE(p.z, 0.0f) << i;
        EXPECT_GE(p.z, -0.061f) << i << ": the depths are folded back";
    }

    // Swapped on as the story's player does until the letters spell the phrase; then out to the hall.
    ASSERT_TRUE(StoryMoves::solveHexBones(*game));
    EXPECT_EQ("hexmire", record().arrangement);
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1u, count(finishSound));
    EXPECT_EQ("win", lastPuzzleExit());

    // Entered again the board lies solved: every bone locked, no meter, no reminder.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(hud()->isSkipActive());
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_TRUE(showsPicture(i, Picture::locked)) << i;
    machine.showTextMessage("marker");
    game->click(emptyX, emptyY);
    game->step(2);
    EXPECT_EQ("marker", machine.lastTextMessage()) << "no reminder once solved";

    // The cheat on a solved board is not the minigame's.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    EXPECT_TRUE(inner<SelectFirst>());
    EXPECT_EQ(1u, count(finishSound));
    ASSERT_TRUE(leave());
}

TEST_F(HexBonesTest, TheBoardWaitsThroughSkipsLeavingAndANewRunAndASkipAfterTheThrowSolvesIt)
{
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enter());
    const std::string scrambled = record().arrangement;

    // Skipped before the throw (the meter is hidden then, so the request comes as the HUD sends it):
    // only the reason is kept.
    EXPECT_FALSE(hud()->isSkipActive());
    machine.processEvent(FsmEvents::SkipPuzzleRequested());
    game->step(2);
    EXPECT_FALSE(record().solved);
    EXPECT_FALSE(record().started);
    EXPECT_EQ(scrambled, record().arrangement);
    ASSERT_TRUE(inner<ThrowBones>());
    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", lastPuzzleExit());

    // Back before the throw: the same bones wait in the sack.
    ASSERT_TRUE(enter(99));
    EXPECT_EQ(scrambled, record().arrangement);
    ASSERT_TRUE(inner<ThrowBones>());

    // Left while the bones fly: they were thrown.
    game->click(512, 500);
    game->step(3);
    ASSERT_TRUE(inner<FxThrowBones>());
    ASSERT_TRUE(leave());
    EXPECT_TRUE(record().started);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(inner<SelectFirst>()) << "straight to the play";
    EXPECT_TRUE(visible("b001"));
    EXPECT_FALSE(visible("sack"));

    // One swap, then away halfway.
    const std::pair<std::uint32_t, std::uint32_t> useful = usefulSwap();
    ASSERT_TRUE(swap(useful.first, useful.second));
    const std::string halfway = record().arrangement;
    ASSERT_TRUE(leave());
    EXPECT_EQ("user_request", lastPuzzleExit());
    ASSERT_TRUE(enter(123));
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_EQ(halfway, record().arrangement);
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(record().phrase[i], record().arrangement[top()->board.slotOf(i)]) << "bone " << i;
    ASSERT_TRUE(leave());

    // Saved as the game saves when it ends, and continued in a new run.
    machine.processEvent(FsmEvents::ShutdownStatemachine());
    game->step();
    game->restart();
    game->step();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(true));
    ASSERT_TRUE(runUntilHall());
    EXPECT_TRUE(record().started);
    EXPECT_EQ(halfway, record().arrangement);

    // Skipped after the throw: solved at once, every bone locked.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(inner<SelectFirst>());
    ASSERT_TRUE(hud()->isSkipActive());
    ASSERT_TRUE(skip());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("hexmire", record().arrangement);
    EXPECT_EQ(1u, count(finishSound));
    ASSERT_TRUE(inner<SelectFirst>());
    for (std::uint32_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(showsPicture(i, Picture::locked)) << i;
        EXPECT_EQ(i, top()->board.slotOf(i)) << i;
    }
    EXPECT_FALSE(hud()->isSkipActive());
    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", lastPuzzleExit());
}

TEST_F(HexBonesTest, ASwapCountsFromItsSecondClickWhenTheGameEndsWhileTheBonesFly)
{
    Fsm* machine = &playIntoHall();
    const auto endAndContinue = [&] {
        machine->processEvent(FsmEvents::ShutdownStatemachine());
        game->step();
        machine = &game->restart();
        game->step();
        ASSERT_TRUE(game->skipSplashes());
        ASSERT_TRUE(game->startGame(true));
        ASSERT_TRUE(runUntilHall());
    };
    // The swap of two bones, clicked, and a few frames of its flight.
    const auto swapBegun = [&](std::pair<std::uint32_t, std::uint32_t> bones) {
        std::string after = record().arrangement;
        std::swap(after[top()->board.slotOf(bones.first)], after[top()->board.slotOf(bones.second)]);
        clickBone(bones.first);
        clickBone(bones.second);
        EXPECT_TRUE(inner<FxSwapBones>());
        game->step(5);
        EXPECT_TRUE(inner<FxSwapBones>()) << "still flying";
        return after;
    };
    ASSERT_TRUE(enter());
    game->click(512, 500);
    game->stepSeconds(1.5);
    ASSERT_TRUE(inner<SelectFirst>());

    // A useful swap, the game ended while the bones fly: the saved game has it.
    const std::string swapped = swapBegun(usefulSwap());
    endAndContinue();
    EXPECT_EQ(swapped, record().arrangement);
    EXPECT_FALSE(record().solved);

    // Swapped on until one swap is left; that one, and the game ended while the bones fly: entered again,
    // the board spells the phrase and finishes.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(inner<SelectFirst>());
    for (int swaps = 0; swaps < 7 && record().countCorrectSlots() + 2 < record().phrase.size(); ++swaps)
    {
        const std::pair<std::uint32_t, std::uint32_t> useful = usefulSwap();
        ASSERT_TRUE(swap(useful.first, useful.second));
    }
    ASSERT_EQ(record().phrase.size(), record().countCorrectSlots() + 2) << record().arrangement;
    EXPECT_EQ("hexmire", swapBegun(usefulSwap()));
    endAndContinue();
    EXPECT_EQ("hexmire", record().arrangement);
    ASSERT_TRUE(enter());
    game->step(3);
    EXPECT_TRUE(record().solved);
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_FALSE(hud()->isSkipActive());
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_TRUE(showsPicture(i, Picture::locked)) << i;
    ASSERT_TRUE(leave());
    EXPECT_EQ("win", lastPuzzleExit());
}
}

namespace
{
// The sample's minigame with a slot missing.
class HexBonesShortBoardTest : public HexBonesTest
{
protected:
    HexBonesShortBoardTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hex_bones/short_positions"); }
};

TEST_F(HexBonesShortBoardTest, ABoardWithASlotMissingShowsNoBonesAndCanOnlyBeLeft)
{
    playIntoHall();
    ASSERT_TRUE(enter());
    EXPECT_TRUE(record().loaded) << "the record's part of the file is whole";
    EXPECT_FALSE(top()->configLoaded);
    EXPECT_TRUE(inner<Init>()) << "Init waits for a board that never comes";
    const std::string arrangement = record().arrangement;
    game->click(512, 500);
    game->step(3);
    EXPECT_TRUE(inner<Init>()) << "the sack throws nothing";
    EXPECT_FALSE(record().started);
    EXPECT_EQ(arrangement, record().arrangement);
    for (std::uint32_t i = 0; i < 7; ++i)
        EXPECT_FALSE(bone(i) && bone(i)->isVisible()) << i;
    ASSERT_TRUE(leave());
}
}
