#include "RatsRig.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

struct SkipMoment : NamedCase
{
    // Clicks on mirror 1 before the skip: none leaves three rats, one sends rat 1 away, two rat 2 as well.
    int mirrorClicks;
    // Seconds from the last click to the skip: within a rat's fade (2.5 s) or after it.
    double after;
};

class RatsSkipTest : public RatsTest, public testing::WithParamInterface<SkipMoment>
{
};

// A skip sends every rat still there away, as the last rat's flight does, and says so; the board then
// stays solved: no rat comes back, no mirror turns, nothing is chased or counted again, in this visit
// and the next.
TEST_P(RatsSkipTest, ASkipSendsEveryRatLeftAwayAndTheBoardStaysSolved)
{
    ASSERT_TRUE(enter());
    for (int click = 0; click < GetParam().mirrorClicks; ++click)
        clickAndStep(mirror1X, mirrorY);
    game->stepSeconds(GetParam().after);
    ASSERT_EQ(static_cast<std::uint32_t>(GetParam().mirrorClicks), record().countGone());
    ASSERT_FALSE(record().solved);

    // The count's message lies over the HUD's skip button.
    game->machine().removeTextMessage(false);
    game->step();
    ASSERT_TRUE(game->skipThroughHud());
    game->step(3);
    ASSERT_TRUE(top());
    EXPECT_TRUE(record().solved);
    ASSERT_TRUE(top()->exitReason);
    EXPECT_EQ(1, *top()->exitReason);
    EXPECT_EQ(std::vector<bool>(3, true), record().ratGone);
    EXPECT_EQ(FsmStates::MinigameRats::hintText("solved"), messageShown());
    game->stepSeconds(3.0);
    EXPECT_TRUE(shownRats().empty());
    EXPECT_EQ(FsmStates::MinigameRats::hintText("solved"), messageShown()) << "the finish's word stays";
    EXPECT_TRUE(soundsSince(0, finishSound).empty());
    expectSolvedBoardStaysSolved();

    ASSERT_TRUE(leave());
    EXPECT_EQ("skip", lastPuzzleExit());
    ASSERT_TRUE(enterFromCellar());
    expectSolvedBoardStaysSolved();
    EXPECT_TRUE(soundsSince(0, finishSound).empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, RatsSkipTest,
                         testing::Values(SkipMoment{{"OnEntry"}, 0, 0.0},
                                         SkipMoment{{"WhileTheFirstRatFades"}, 1, 1.0},
                                         SkipMoment{{"TwoRatsFled"}, 2, 3.0}),
                         testing::PrintToStringParamName());
}
