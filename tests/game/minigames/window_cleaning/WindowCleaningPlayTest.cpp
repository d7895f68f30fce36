#include "WindowCleaningRig.h"

#include "support/DrawRig.h"

#include "engine/particles/ParticleServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using namespace FsmStates::WindowCleaningStates::ControlStates;

// Each channel within a few steps of the colour 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST_F(WindowCleaningTest, ThePlayerCleansTheWholeWindowAndLeavesToTheAttic)
{
    ASSERT_TRUE(enter({"mixture_grease_cleaning", "sponge"}));
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().entered);
    EXPECT_TRUE(object("table_fx")->isEnabled()) << "the bowl is taken and not placed";
    {
        // The glow's sparks rise where its node stands: over the table, not at the glow's corner.
        const SceneObject2d* glow = object("table_fx");
        const SceneObject2d* table = object("table");
        const auto at = glow->getWorldPosition();
        EXPECT_GT(at.x, table->getWorldPosition().x + 40.0f);
        EXPECT_LT(at.x, table->getWorldPosition().x + table->getWidth() - 40.0f);
        EXPECT_GT(at.y, glow->getWorldPosition().y - glow->getPivotY() + 20.0f);
        EXPECT_TRUE(isAnyParticleEmitterEnabled(const_cast<SceneObject2d*>(glow)));
    }
    EXPECT_FALSE(visible("cleaning_mixture"));
    EXPECT_TRUE(visible("grease_1_4"));
    ASSERT_TRUE(hud());
    EXPECT_TRUE(hud()->isSkipActive()) << "both objects were taken";

    // The bowl lands on the table at the next click; its glow fades and its sparks stop.
    takeFromInventory("mixture_grease_cleaning");
    ASSERT_TRUE(inner<ApplyMixtureAnywhere>());
    game->click(tableX, tableY);
    game->step(2);
    ASSERT_TRUE(inner<Idle>());
    EXPECT_TRUE(record().bowlPlaced);
    EXPECT_FALSE(carried("mixture_grease_cleaning"));
    EXPECT_TRUE(contains(game->sounds(), "sound/sfx/mg/window_cleaning/mg_bowl_placed"));
    game->stepSeconds(1.2);
    EXPECT_FLOAT_EQ(0.0f, object("table_fx")->getAlpha());
    EXPECT_FALSE(isAnyParticleEmitterEnabled(const_cast<SceneObject2d*>(object("table_fx"))));
    EXPECT_TRUE(visible("cleaning_mixture")) << "the bowl stands on the table at once";

    takeFromInventory("sponge");
    ASSERT_TRUE(inner<Apply>());
    // Ten frames a second: every frame still moves the sponge well within the 0.2 s that count as moving.
    game->frameTime = 0.1;
    ASSERT_TRUE(cleanSection(0, 0));
    EXPECT_FALSE(record().dirty[0][0]);
    {
        // The pointer, with the sponge under it, out of the way of the pixels read.
        game->moveMouse(wallX, wallY);
        game->step(2);
        const ReadbackFrame frame = game->frame();
        EXPECT_TRUE(near(frame.at(sectionX(0), sectionY(0)), 0x96C8EB)) << std::hex
            << frame.at(sectionX(0), sectionY(0)) << ": the window's glass where the grease was";
        EXPECT_TRUE(near(frame.at(sectionX(1), sectionY(0)), 0x786428)) << std::hex
            << frame.at(sectionX(1), sectionY(0)) << ": the grease of a section still dirty";
        EXPECT_TRUE(near(frame.at(bowlX, 460), 0xA05A32)) << std::hex << frame.at(bowlX, 460)
                                                          << ": the bowl on the table";
    }

    // The other nine sections as the story's player cleans them, then out to the attic.
    ASSERT_TRUE(StoryMoves::solveWindowCleaning(*game));
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row)
            EXPECT_FALSE(record().dirty[column][row]) << column << "," << row;
    EXPECT_TRUE(record().solved);
    EXPECT_FALSE(carried("sponge"));
    EXPECT_FALSE(carried("sponge_wet"));
    EXPECT_TRUE(contains(game->sounds(), "sound/sfx/mg/mg_finish"));
    EXPECT_FALSE(top());
    EXPECT_EQ("win", lastPuzzleExit());
}
}
