#include "HexBonesRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

namespace
{
using namespace FsmStates::HexBonesStates::ControlStates;

const char* const finishSound = "sound/sfx/mg/mg_finish";
// The fader that darkens the board while the bones are thrown.
const char* const faderName = "fader";

// How the player ends the puzzle while the board is in motion.
enum class Skip
{
    hud,
    cheat
};

struct SkipCase : NamedCase
{
    Skip how;
    // While the bones are thrown, or while two of them swap places.
    bool duringThrow;
};

class HexBonesSkipTest : public HexBonesTest, public testing::WithParamInterface<SkipCase>
{
protected:
    // The board's band where the bones lie, with the pointer off it.
    ReadbackFrame board()
    {
        // Only every fourth frame is drawn.
        game->step(4);
        return game->frameWithPointerAside();
    }
    static std::size_t differences(const ReadbackFrame& a, const ReadbackFrame& b)
    {
        return a.countDifferences(b, 100, 200, 880, 220);
    }
};

// A skip in the middle of the board's motion leaves the board as it shows when entered solved: no bone
// in flight, no fader over it; the finish ran once.
TEST_P(HexBonesSkipTest, ASkipDuringAnEffectLeavesTheSolvedBoardAsAnEntryShowsIt)
{
    const SkipCase& skipCase = GetParam();
    Fsm& machine = playIntoHall();
    // The first entry draws more than the later ones: the test compares two later entries, whose
    // slots have the same tilts.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(leave());
    ASSERT_TRUE(enter());
    ASSERT_TRUE(inner<ThrowBones>());
    game->click(512, 500);
    game->step(3);
    ASSERT_TRUE(inner<FxThrowBones>());
    if (!skipCase.duringThrow)
    {
        for (int frame = 0; frame < 240 && !inner<SelectFirst>(); ++frame)
            game->step();
        ASSERT_TRUE(inner<SelectFirst>());
        // The scrambled board's message lies over the HUD's skip button.
        machine.removeTextMessage(false);
        game->stepSeconds(1.0);
        const std::pair<std::uint32_t, std::uint32_t> useful = usefulSwap();
        clickBone(useful.first);
        clickBone(useful.second);
        // A few frames into the flight.
        game->step(6);
        ASSERT_TRUE(inner<FxSwapBones>());
        EXPECT_LT(bone(useful.first)->getPosition().z, -10.0f) << "in flight";
    }
    else
        EXPECT_TRUE(visible(faderName));

    if (skipCase.how == Skip::hud)
        ASSERT_TRUE(skip());
    else
    {
        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        game->step(3);
    }
    ASSERT_TRUE(inner<SelectFirst>());
    EXPECT_TRUE(record().solved);
    EXPECT_EQ("hexmire", record().arrangement);
    EXPECT_FALSE(visible(faderName));
    // Long after the effect would have ended, the board is still the rebuilt one.
    game->stepSeconds(2.0);
    for (std::uint32_t i = 0; i < record().phrase.size(); ++i)
    {
        EXPECT_TRUE(showsPicture(i, Picture::locked)) << i;
        EXPECT_GT(bone(i)->getPosition().z, -10.0f) << "bone " << i << " still in flight";
    }
    const ReadbackFrame skipped = board();

    ASSERT_TRUE(leave());
    EXPECT_EQ(skipCase.how == Skip::hud ? "skip" : "win", lastPuzzleExit());
    ASSERT_TRUE(enter());
    const ReadbackFrame entered = board();
    EXPECT_EQ(0u, differences(entered, skipped));
    EXPECT_EQ(1u, count(finishSound));
}

INSTANTIATE_TEST_SUITE_P(Effects, HexBonesSkipTest,
                         testing::Values(SkipCase{{"HudSkipDuringASwap"}, Skip::hud, false},
                                         SkipCase{{"CheatDuringASwap"}, Skip::cheat, false},
                                         SkipCase{{"CheatDuringTheThrow"}, Skip::cheat, true}),
                         testing::PrintToStringParamName());
}
