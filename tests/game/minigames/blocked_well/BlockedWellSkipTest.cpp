#include "BlockedWellRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

struct HighlightCase : NamedCase
{
    // The HUD's skip, the pointer going straight from the letter onto its button; otherwise the cheat
    // with the pointer still over the letter.
    bool throughHud;
};

class BlockedWellSkipTest : public BlockedWellTest, public testing::WithParamInterface<HighlightCase>
{
};

// The letter under the pointer is lit; the well rebuilt by a skip knows no pointer, and the letter goes
// dark with the rebuild.
TEST_P(BlockedWellSkipTest, ALitLetterGoesDarkWhenASkipRebuildsTheWell)
{
    Fsm& machine = playToWell();
    ASSERT_TRUE(enterWell());
    // The first visit's message lies over the HUD's skip button.
    machine.removeTextMessage(false);
    game->stepSeconds(1.0);
    ASSERT_TRUE(letter('M') && highlight('M'));
    const ReadbackFrame dark = game->frameWithPointerAside();
    ASSERT_FALSE(highlight('M')->isVisible());
    // The highlight's box above a pointer put near the letter's lower right corner, where the cursor
    // is drawn.
    const SceneObject2d& lamp = *highlight('M');
    const std::pair<int, int> middle = GameDriver::centreOf(lamp);
    const int left = middle.first - static_cast<int>(lamp.getWidth() / 2);
    const int top = middle.second - static_cast<int>(lamp.getHeight() / 2);
    const std::pair<int, int> corner = GameDriver::centreOf(*letter('M'));
    const int pointerX = corner.first + static_cast<int>(letter('M')->getWidth() / 2) - 4;
    const int pointerY = corner.second + static_cast<int>(letter('M')->getHeight() / 2) - 4;
    const auto changed = [&](const ReadbackFrame& frame) {
        return frame.countDifferences(dark, left, top, static_cast<int>(lamp.getWidth()), pointerY - 2 - top);
    };

    game->moveMouse(pointerX, pointerY);
    game->step(2);
    ASSERT_TRUE(highlight('M')->isVisible());
    ASSERT_GT(changed(game->frame()), 0u) << "the highlight shows";

    if (GetParam().throughHud)
        ASSERT_TRUE(game->skipThroughHud());
    else
    {
        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        game->step(3);
    }
    game->step(3);
    ASSERT_TRUE(idle()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(control()->getHighlighted());
    EXPECT_FALSE(highlight('M')->isVisible());
    EXPECT_EQ(0u, changed(game->frame()));
}

INSTANTIATE_TEST_SUITE_P(Skips, BlockedWellSkipTest,
                         testing::Values(HighlightCase{{"HudSkipFromALetter"}, true},
                                         HighlightCase{{"CheatOverALetter"}, false}),
                         testing::PrintToStringParamName());
}
