#include "soak/Soak.h"

#include "support/DisplayTest.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
const bool optimisedBuild = false;
#else
const bool optimisedBuild = true;
#endif

class SoakTest : public DisplayTest
{
protected:
    // A soak over the sample game from an empty per-user folder; its figures go to the output.
    Soak::Report soak(const Soak::Options& options)
    {
        GameDriver game(GameDriver::sampleTree(), options.seed);
        if (!game.ready())
        {
            why = game.whyNot();
            return Soak::Report();
        }
        std::cout << "soak: seed " << options.seed << ", " << options.frames << " frames" << std::endl;
        Soak::Report report = Soak(game, options).run();
        std::cout << report.text() << std::flush;
        return report;
    }

    static unsigned fromEnvironment(const char* name, unsigned otherwise)
    {
        const char* text = std::getenv(name);
        return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : otherwise;
    }

    std::string why;
};

// After a soak: skips (fails under CI) when the driver had no graphics device.
#define MW_SOAK_SKIP_WITHOUT_DEVICE()                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!why.empty())                                                                                              \
            MW_SKIP_WITHOUT_DEVICE(why);                                                                               \
    } while (false)
}

// The short soak of every test run: a fixed seed, a quit and a new start every few hundred frames. Under
// the sanitizers a frame of the whole game costs a good part of a second, so it is short.
TEST_F(SoakTest, RandomPlayFromAnEmptyFolderKeepsTheGameWhole)
{
    Soak::Options options;
    options.frames = 300;
    options.seed = 20261214;
    options.meanFramesBetweenRestarts = 150;
    const Soak::Report report = soak(options);
    MW_SOAK_SKIP_WITHOUT_DEVICE();
    EXPECT_TRUE(report.passed()) << report.text();
    EXPECT_EQ(report.frames, options.frames);
    EXPECT_GE(report.starts, 2u);
    // The play leaves the splashes.
    EXPECT_GT(report.states.count("MainMenu"), 0u);
}

// The long soak of script/soak: MW_SOAK_FRAMES frames (100,000 when unset) on MW_SOAK_SEED (a new seed
// when unset). On an optimised build a frame slower than a second and memory that grows from start to
// start fail too.
TEST_F(SoakTest, DISABLED_Long)
{
    Soak::Options options;
    options.frames = fromEnvironment("MW_SOAK_FRAMES", 100000);
    options.seed = fromEnvironment("MW_SOAK_SEED", std::random_device()() % 1000000000u);
    options.progress = &std::cout;
    options.progressEvery = std::max(1u, fromEnvironment("MW_SOAK_PROGRESS", 5000));
    if (optimisedBuild)
    {
        // MW_SOAK_FRAME_LIMIT=0 turns the limit off on a machine too busy for wall time to mean much.
        options.frameSecondsLimit = std::strtod(std::getenv("MW_SOAK_FRAME_LIMIT") ? std::getenv("MW_SOAK_FRAME_LIMIT") : "1", nullptr);
        options.checkMemoryGrowth = true;
    }
    const Soak::Report report = soak(options);
    MW_SOAK_SKIP_WITHOUT_DEVICE();
    EXPECT_TRUE(report.passed()) << "replay: script/soak " << options.frames << " " << options.seed;
}
