#include "SortApothecaryItemsRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

namespace
{
struct FadeCase : NamedCase
{
    // Frames into the swap's 0.6 s when the cheat comes: the items fading out, or back in at their new
    // shelves.
    unsigned frames;
};

class SortApothecaryItemsSkipTest : public SortApothecaryItemsTest, public testing::WithParamInterface<FadeCase>
{
};

// Two items are fading through a swap when the cheat solves the cabinet: every item stands whole on its
// shelf, as the solved cabinet shows when entered again.
TEST_P(SortApothecaryItemsSkipTest, ACheatDuringASwapLeavesEveryItemWhole)
{
    Fsm& machine = playIntoApothecary();
    ASSERT_TRUE(enterCabinet());
    // The toad oil onto the empty shelf: until then no item can be selected.
    takeFromInventory("toad_oil");
    clickShelf(emptyShelf());
    game->step();
    ASSERT_TRUE(inner<SelectFirst>());
    // Two shelves whose items are away from home, the reward (which a click does not select) aside.
    const auto swappable = [this](std::uint32_t s) {
        return record().shelves[s] && *record().shelves[s] != salve && !record().isItemInPlace(s);
    };
    std::uint32_t a = 0;
    while (a < 6 && !swappable(a))
        ++a;
    std::uint32_t b = a + 1;
    while (b < 6 && !swappable(b))
        ++b;
    ASSERT_LT(b, 6u);
    const std::uint32_t moved = *record().shelves[a];
    clickItem(moved);
    clickItem(*record().shelves[b]);
    ASSERT_TRUE(inner<FxSwapItems>());
    game->step(GetParam().frames);
    ASSERT_TRUE(inner<FxSwapItems>());
    ASSERT_GT(item(moved)->getAlpha(), 0.0f);
    ASSERT_LT(item(moved)->getAlpha(), 0.9f);

    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(3);
    ASSERT_TRUE(inner<SelectFirst>()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    // Long after the swap would have ended.
    game->stepSeconds(1.0);
    for (std::uint32_t i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(standsOn(i, i)) << i;
        EXPECT_FLOAT_EQ(1.0f, item(i)->getAlpha()) << i;
    }
    const ReadbackFrame skipped = game->frameWithPointerAside();

    clickExit();
    ASSERT_TRUE(runUntilApothecary());
    ASSERT_TRUE(enterCabinet());
    EXPECT_EQ(0u, GameDriver::differencesOver(*item(moved), game->frameWithPointerAside(), skipped));
}

INSTANTIATE_TEST_SUITE_P(Fades, SortApothecaryItemsSkipTest,
                         testing::Values(FadeCase{{"FadingOut"}, 8}, FadeCase{{"FadingIn"}, 26}),
                         testing::PrintToStringParamName());
}
