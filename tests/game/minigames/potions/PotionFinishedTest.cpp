#include "PotionRig.h"

#include "support/NamedCase.h"
#include "support/SavedText.h"
#include "support/story/GraveyardGreaseMoves.h"

#include "engine/core/Serializable.h"
#include "game/fsm/FsmEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using SpellmixingStates::Finished;

struct FinishCase : NamedCase
{
    bool skipped;
};

class PotionFinishedTest : public PotionTest, public testing::WithParamInterface<FinishCase>
{
};

// Graveyard grease mixed by hand or skipped: the apothecary's mortar goes on to the next potion, and the
// finished grease, opened again as a script opens it, shows the same mortar, loa and bottle either way;
// clicks on every part of it change neither the picture, the potion's progress nor the strip.
TEST_P(PotionFinishedTest, AFinishedGreaseTakesNoMoreMoves)
{
    playIntoApothecary({"lard", "grave_soil", "crow_feather", "bowl"});
    if (GetParam().skipped)
    {
        knowSpell("graveyard_grease");
        ASSERT_TRUE(enterFromMortar<Grease>());
        game->stepSeconds(4.5);
        ASSERT_TRUE(game->skipThroughHud());
        ASSERT_TRUE(game->waitForLocation("apothecary"));
    }
    else
    {
        ASSERT_TRUE(enterFromMortar<Grease>());
        ASSERT_TRUE(StoryMoves::solveGraveyardGrease(*game));
    }
    Model& model = *gameData->graveyardGrease;
    ASSERT_TRUE(model.finished);
    game->step(2);
    ASSERT_TRUE(enterFromMortar<Spirits>()) << "the mortar offers the next potion";
    game->click(exitX, exitY);
    ASSERT_TRUE(game->waitForLocation("apothecary"));

    game->machine().postDeferredEvent(FsmEvents::GotoMinigameGraveyardGrease());
    ASSERT_TRUE(game->runUntil<Grease>(60));
    game->stepSeconds(1.0);
    ASSERT_TRUE(inner<Finished<Grease>>());
    const std::string progress = savedText(model);
    const std::string strip = savedText(*gameData->inventory);
    game->machine().removeTextMessage(false);
    game->step(2);
    const ReadbackFrame before = game->frameWithPointerAside();

    const std::pair<int, int> points[] = {greaseSlot(0), greaseSlot(1), greaseSlot(2), {bottleX, bottleY},
                                          {mortarX, mortarY},  {pestleX, pestleY},  {760, 200}};
    for (const std::pair<int, int>& point : points)
    {
        SCOPED_TRACE(testing::Message() << point.first << "," << point.second);
        game->leftDown(point.first, point.second);
        game->stepSeconds(0.6);
        game->leftUp(point.first, point.second);
        game->step(2);
        clickAt(point);
        EXPECT_TRUE(inner<Finished<Grease>>());
    }
    game->stepSeconds(1.0);
    EXPECT_EQ(progress, savedText(model));
    EXPECT_EQ(strip, savedText(*gameData->inventory));
    game->machine().removeTextMessage(false);
    game->step(2);
    const ReadbackFrame after = game->frameWithPointerAside();
    // The board above the strip, but for the pointer's sparkles put aside at the right edge.
    EXPECT_EQ(0u, after.countDifferences(before, 0, 0, 1024, 380)) << "the board's picture changed";
    EXPECT_EQ(0u, after.countDifferences(before, 0, 380, 930, 240)) << "the board's picture changed";
}

INSTANTIATE_TEST_SUITE_P(Ways, PotionFinishedTest,
                         testing::Values(FinishCase{{"Mixed"}, false}, FinishCase{{"Skipped"}, true}),
                         testing::PrintToStringParamName());
}
