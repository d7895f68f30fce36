/*
 * Checks reading the window cleaning config and the sponge speed helpers. Cleaning keeps each
 * element of the cleaning block as text, so a case can replace or blank one element through a
 * member pointer before file() writes the whole config. The fixture writes that config into a temp
 * dir mounted as the data tree and reads it by the minigame's config path. The tests cover the
 * defaults, values accepted and refused, what a failed read leaves, and the effect offset read
 * through readMinigameConfig. The last test traces drawSpeedFactor and scaleSpongeCoordinate with
 * worked numbers.
 */
#include "game/minigames/window_cleaning/SpongeScale.h"
#include "game/minigames/window_cleaning/WindowCleaningConfig.h"

#include "game/minigames/MinigameConfig.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace WindowCleaning = Gamecore::Minigames::Puzzles::WindowCleaning;

// Each value differs from the matching CleaningParameters default (1500, 500, 800, 1, 200), so a
// successful read is visible in every field.
struct Cleaning
{
    std::string success = "<timer_success ms=\"1200\"/>";
    std::string failure = "<timer_failure ms=\"400\"/>";
    std::string removeFx = "<timer_remove_fx ms=\"700\"/>";
    std::string factorX = "<sponge_speed_factor_x min=\"0.8\" max=\"1.2\"/>";
    std::string factorY = "<sponge_speed_factor_y min=\"0.9\" max=\"1.1\"/>";
    std::string interval = "<min_mouse_move_frequency ms=\"250\"/>";
    std::string offset = "<correct_fx_offset x=\"12\" y=\"-4.5\"/>";

    std::string file() const
    {
        // The elements are written in this order, which decides what a read that fails midway has
        // already filled in.
        return "<config><window_cleaning><onEnter script=\"enter\"/><cleaning>" + offset + success + failure + removeFx +
               factorX + factorY + interval + "</cleaning></window_cleaning></config>";
    }
};

struct WindowCleaningConfigTest : ::testing::Test
{
    TempDir temp;
    MountedTree tree{{temp.path()}};

    // Writes the whole config, then returns the reader's own result.
    bool read(const Cleaning& cleaning, WindowCleaning::CleaningParameters& parameters)
    {
        temp.write("minigames/window_cleaning/_config.xml", cleaning.file());
        return WindowCleaning::readCleaningParameters(WindowCleaning::configPath, parameters);
    }
};

TEST_F(WindowCleaningConfigTest, TheRubbingReadsItsSixValuesByPath)
{
    WindowCleaning::CleaningParameters parameters;
    EXPECT_DOUBLE_EQ(1500.0, parameters.successTime);
    EXPECT_DOUBLE_EQ(500.0, parameters.failureTime);
    EXPECT_DOUBLE_EQ(800.0, parameters.removeFxTime);
    EXPECT_FLOAT_EQ(1.0f, parameters.speedFactorX.min);
    EXPECT_FLOAT_EQ(1.0f, parameters.speedFactorY.max);
    EXPECT_DOUBLE_EQ(200.0, parameters.minMouseMoveInterval);

    ASSERT_TRUE(read(Cleaning(), parameters));
    EXPECT_DOUBLE_EQ(1200.0, parameters.successTime);
    EXPECT_DOUBLE_EQ(400.0, parameters.failureTime);
    EXPECT_DOUBLE_EQ(700.0, parameters.removeFxTime);
    EXPECT_FLOAT_EQ(0.8f, parameters.speedFactorX.min);
    EXPECT_FLOAT_EQ(1.2f, parameters.speedFactorX.max);
    EXPECT_FLOAT_EQ(0.9f, parameters.speedFactorY.min);
    EXPECT_FLOAT_EQ(1.1f, parameters.speedFactorY.max);
    EXPECT_DOUBLE_EQ(250.0, parameters.minMouseMoveInterval);
}

TEST_F(WindowCleaningConfigTest, EachValueIsCheckedAsItIsRead)
{
    struct Case
    {
        std::string Cleaning::*element;
        const char* text;
        bool accepted;
    };
    // By these cases, the remove timer may be 0 but the success, failure and mouse-interval timers
    // must be above 0. The interval must be numeric and present, and a timer given under another
    // attribute name is refused. A range needs both bounds, no NaN, and max not below min.
    const Case cases[] = {
        {&Cleaning::factorX, "<sponge_speed_factor_x min=\"0\" max=\"1\"/>", true},
        {&Cleaning::factorY, "<sponge_speed_factor_y min=\"0\" max=\"1\"/>", false},
        {&Cleaning::factorX, "<sponge_speed_factor_x min=\"-0.5\" max=\"1\"/>", true},
        {&Cleaning::factorX, "<sponge_speed_factor_x min=\"1\" max=\"0.5\"/>", false},
        {&Cleaning::factorX, "<sponge_speed_factor_x min=\"-1\" max=\"0\"/>", false},
        {&Cleaning::factorY, "<sponge_speed_factor_y min=\"1\" max=\"1\"/>", true},
        {&Cleaning::factorY, "<sponge_speed_factor_y min=\"nan\" max=\"1\"/>", false},
        {&Cleaning::factorY, "<sponge_speed_factor_y min=\"1\"/>", false},
        {&Cleaning::removeFx, "<timer_remove_fx ms=\"0\"/>", true},
        {&Cleaning::removeFx, "<timer_remove_fx ms=\"-1\"/>", false},
        {&Cleaning::success, "<timer_success ms=\"0\"/>", false},
        {&Cleaning::failure, "<timer_failure ms=\"0\"/>", false},
        {&Cleaning::interval, "<min_mouse_move_frequency ms=\"0\"/>", false},
        {&Cleaning::interval, "<min_mouse_move_frequency ms=\"fast\"/>", false},
        {&Cleaning::interval, "", false},
        {&Cleaning::success, "<timer_success seconds=\"1\"/>", false},
    };
    for (const Case& c : cases)
    {
        Cleaning cleaning;
        // Only the one element named by the member pointer changes; the rest keep the values read
        // above.
        cleaning.*c.element = c.text;
        WindowCleaning::CleaningParameters parameters;
        EXPECT_EQ(c.accepted, read(cleaning, parameters)) << c.text;
    }
}

// factorY fails after success, failure, removeFx and factorX were read, so those keep the file's
// values while factorY and the later interval keep their defaults.
TEST_F(WindowCleaningConfigTest, AFailedReadKeepsTheValuesReadBeforeIt)
{
    Cleaning cleaning;
    cleaning.factorY = "<sponge_speed_factor_y min=\"0\" max=\"1\"/>";
    WindowCleaning::CleaningParameters parameters;
    EXPECT_FALSE(read(cleaning, parameters));
    EXPECT_DOUBLE_EQ(1200.0, parameters.successTime);
    EXPECT_FLOAT_EQ(1.2f, parameters.speedFactorX.max) << "read before the failing element";
    EXPECT_FLOAT_EQ(1.0f, parameters.speedFactorY.min) << "the default stays";
    EXPECT_DOUBLE_EQ(200.0, parameters.minMouseMoveInterval);

    temp.write("minigames/window_cleaning/_config.xml", "<config><window_cleaning/></config>");
    EXPECT_FALSE(WindowCleaning::readCleaningParameters(WindowCleaning::configPath, parameters)) << "no cleaning child";
    // A valid cleaning block under another root is still refused.
    temp.write("minigames/window_cleaning/_config.xml", "<config><hex_bones>" + cleaning.file() + "</hex_bones></config>");
    EXPECT_FALSE(WindowCleaning::readCleaningParameters(WindowCleaning::configPath, parameters))
        << "the file's window_cleaning root is required";
}

TEST_F(WindowCleaningConfigTest, TheTopStateReadsTheEffectOffset)
{
    temp.write("minigames/window_cleaning/_config.xml", Cleaning().file());
    WindowCleaning::CorrectFxOffset offset;
    // readMinigameConfig opens the file under configRoot and hands the parsed config to the
    // callback, which reads the offset.
    EXPECT_TRUE(Gamecore::Minigames::readMinigameConfig(WindowCleaning::configPath, WindowCleaning::configRoot,
        [&offset](const Gamecore::Minigames::MinigameConfig& config) { offset = WindowCleaning::readCorrectFxOffset(config); }));
    EXPECT_FLOAT_EQ(12.0f, offset.x);
    EXPECT_FLOAT_EQ(-4.5f, offset.y);

    // The broken cases are an offset without y and no offset element at all; either makes
    // readMinigameConfig return false.
    for (const std::string& broken : {std::string("<correct_fx_offset x=\"1\"/>"), std::string()})
    {
        Cleaning cleaning;
        cleaning.offset = broken;
        temp.write("minigames/window_cleaning/_config.xml", cleaning.file());
        EXPECT_FALSE(Gamecore::Minigames::readMinigameConfig(WindowCleaning::configPath, WindowCleaning::configRoot,
            [](const Gamecore::Minigames::MinigameConfig& config) { WindowCleaning::readCorrectFxOffset(config); }))
            << broken;
    }
}

TEST(SpongeScaleTest, TheFactorIsDrawnFromTheRangeAndScalesTheStepFromTheLastPoint)
{
    const WindowCleaning::SpeedFactor range{0.5f, 1.5f};
    // The factor is min + (n mod 100) / 100 × (max − min): 50 gives 0.5 + 0.5 = 1.0, and 32699
    // leaves 99, giving 0.5 + 0.99 = 1.49.
    EXPECT_FLOAT_EQ(0.5f, WindowCleaning::drawSpeedFactor(range, 0));
    EXPECT_FLOAT_EQ(0.5f, WindowCleaning::drawSpeedFactor(range, 300)) << "only the hundreds' remainder counts";
    EXPECT_FLOAT_EQ(1.0f, WindowCleaning::drawSpeedFactor(range, 50));
    EXPECT_FLOAT_EQ(1.49f, WindowCleaning::drawSpeedFactor(range, 32699));
    EXPECT_FLOAT_EQ(1.0f, WindowCleaning::drawSpeedFactor({1.0f, 1.0f}, 12345));

    struct Case
    {
        int position;
        int last;
        float factor;
        int expected;
    };
    // The result is last + (position − last) × factor with the fraction dropped and floored at
    // zero. For example, 100 + 10 × 1.49 = 114.9 gives 114, 110 − 14.9 = 95.1 gives 95, and 10 −
    // 15 = −5 gives 0.
    const Case cases[] = {
        {110, 100, 1.0f, 110},
        {110, 100, 0.5f, 105},
        {110, 100, 1.49f, 114},
        {100, 110, 1.49f, 95},
        {90, 100, 0.55f, 94},
        {0, 10, 1.5f, 0},
        {300, 300, 1.2f, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, WindowCleaning::scaleSpongeCoordinate(c.position, c.last, c.factor))
            << c.position << " from " << c.last << " by " << c.factor;
}
}
