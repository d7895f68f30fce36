#include "BlockedWellRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

struct HighlightCase : NamedCase
{
    enum Way
    {
        // The HUD's skip, the pointer going straight from the letter onto its button.
        hudSkip,
        // The cheat with the pointer still over the letter.
        cheat,
        // The last name spelled by hand, its last letter lit under the pointer, the pointer going onto the
        // HUD while the name fades onto its plaque.
        hand
    };
    Way way;
    // The letter lit as the well is solved.
    char letter;
};

class BlockedWellSkipTest : public BlockedWellTest, public testing::WithParamInterface<HighlightCase>
{
};

// The letter under the pointer is lit; the well rebuilt by a skip knows no pointer, and the letter goes
// dark with the rebuild. A well solved by hand looks the same: its last letter goes dark as the last
// name settles on its plaque (it stayed lit for good when the pointer had left for the HUD meanwhile).
TEST_P(BlockedWellSkipTest, ALitLetterGoesDarkWhenTheWellIsSolved)
{
    Fsm& machine = playToWell();
    ASSERT_TRUE(enterWell());
    // The first visit's message lies over the HUD's skip button.
    machine.removeTextMessage(false);
    game->stepSeconds(1.0);
    const char c = GetParam().letter;
    if (GetParam().way == HighlightCase::hand)
    {
        // All but the last letter of the last name.
        spell("LEO");
        spell("LEON");
        spell("MAR");
    }
    ASSERT_TRUE(letter(c) && highlight(c));
    const ReadbackFrame dark = game->frameWithPointerAside();
    ASSERT_FALSE(highlight(c)->isVisible());
    // The highlight's box above a pointer put near the letter's lower right corner, where the cursor
    // is drawn.
    const SceneObject2d& lamp = *highlight(c);
    const std::pair<int, int> middle = GameDriver::centreOf(lamp);
    const int left = middle.first - static_cast<int>(lamp.getWidth() / 2);
    const int top = middle.second - static_cast<int>(lamp.getHeight() / 2);
    const std::pair<int, int> corner = GameDriver::centreOf(*letter(c));
    const int pointerX = corner.first + static_cast<int>(letter(c)->getWidth() / 2) - 4;
    const int pointerY = corner.second + static_cast<int>(letter(c)->getHeight() / 2) - 4;
    const auto changed = [&](const ReadbackFrame& frame) {
        return frame.countDifferences(dark, left, top, static_cast<int>(lamp.getWidth()), pointerY - 2 - top);
    };

    game->moveMouse(pointerX, pointerY);
    game->step(2);
    ASSERT_TRUE(highlight(c)->isVisible());
    ASSERT_GT(changed(game->frame()), 0u) << "the highlight shows";

    switch (GetParam().way)
    {
    case HighlightCase::hudSkip:
        ASSERT_TRUE(game->skipThroughHud());
        break;
    case HighlightCase::cheat:
        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        game->step(3);
        break;
    case HighlightCase::hand:
        game->click(pointerX, pointerY);
        game->step();
        ASSERT_TRUE(game->state<FsmStates::MinigameBlockedWell>()->busy);
        // Onto the strip, which the well's letters do not reach, while the letter and the name fade.
        game->moveMouse(pointerX, 740);
        ASSERT_TRUE(runUntilQuiet());
        ASSERT_TRUE(record().solved);
        game->stepSeconds(1.0);
        break;
    }
    game->step(3);
    ASSERT_TRUE(idle()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(control()->getHighlighted());
    EXPECT_FALSE(highlight(c)->isVisible());
    EXPECT_EQ(0u, changed(game->frame()));
}

INSTANTIATE_TEST_SUITE_P(Skips, BlockedWellSkipTest,
                         testing::Values(HighlightCase{{"HudSkipFromALetter"}, HighlightCase::hudSkip, 'M'},
                                         HighlightCase{{"CheatOverALetter"}, HighlightCase::cheat, 'M'},
                                         HighlightCase{{"HandOntoTheStripFromTheLastLetter"}, HighlightCase::hand,
                                                       'A'}),
                         testing::PrintToStringParamName());
}
