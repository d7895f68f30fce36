#include "soak/Soak.h"

#include "support/DisplayTest.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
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
    // A seed whose play reaches the menus after a new start in these few frames (the splashes take most
    // of a start's first 200 frames); input that draws its random numbers otherwise asks for another
    // such seed.
    options.seed = 13;
    options.meanFramesBetweenRestarts = 150;
    const Soak::Report report = soak(options);
    MW_SOAK_SKIP_WITHOUT_DEVICE();
    EXPECT_TRUE(report.passed()) << report.text();
    EXPECT_EQ(report.frames, options.frames);
    EXPECT_GE(report.starts, 2u);
    // The play leaves the splashes for the menus (the first start's first menu asks for a profile name).
    EXPECT_GT(report.states.count("Menu"), 0u);
    // Every minigame's queries are found for the report.
    EXPECT_EQ(report.minigames.size(), 20u);
}

// The seeds long soaks failed on, each played again as script/soak played it, to the frame the line
// names: a fault once found stays mended.
TEST_F(SoakTest, FoundSeedsStayFixed)
{
    const std::string path = std::string(MW_TEST_DATA_DIR) + "/../soak/found-seeds.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::vector<std::string> bad;
    const std::vector<Soak::FoundSeed> seeds = Soak::readFoundSeeds(file, bad);
    EXPECT_TRUE(bad.empty()) << "lines that are no \"seed frames # comment\": " << ::testing::PrintToString(bad);
    for (const Soak::FoundSeed& found : seeds)
    {
        Soak::Options options;
        options.seed = found.seed;
        options.frames = found.frames;
        const Soak::Report report = soak(options);
        MW_SOAK_SKIP_WITHOUT_DEVICE();
        EXPECT_TRUE(report.passed()) << found.seed << " " << found.frames << " # " << found.comment << "\n"
                                     << report.text();
    }
}

// The lines of the found seeds' file: a seed and its frames, comments and blank lines; anything else is
// reported, never taken for a seed.
TEST(SoakFoundSeeds, ReadsSeedLinesAndReportsTheRest)
{
    std::istringstream text("# header\n"
                            "\n"
                            "123 4100 # the voodoo circle's skip ended the machine\n"
                            "  77   900\n"
                            "12 # no frames\n"
                            "-5 100\n"
                            "5 0\n"
                            "5 100 7\n"
                            "abc 100\n"
                            "   # indented comment\n");
    std::vector<std::string> bad;
    const std::vector<Soak::FoundSeed> seeds = Soak::readFoundSeeds(text, bad);
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0].seed, 123u);
    EXPECT_EQ(seeds[0].frames, 4100u);
    EXPECT_EQ(seeds[0].comment, "the voodoo circle's skip ended the machine");
    EXPECT_EQ(seeds[1].seed, 77u);
    EXPECT_EQ(seeds[1].frames, 900u);
    EXPECT_EQ(seeds[1].comment, "");
    EXPECT_EQ(bad, (std::vector<std::string>{"12 # no frames", "-5 100", "5 0", "5 100 7", "abc 100"}));

    // The line a failed soak offers reads back as its seed, its frame plus 100 and its failure.
    Soak::Report report;
    report.seed = 4242;
    report.failure = "no input left the screen \"Location @attic\" for 10000 frames";
    report.failureFrame = 51234;
    std::istringstream line(report.foundSeedLine());
    const std::vector<Soak::FoundSeed> again = Soak::readFoundSeeds(line, bad);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].seed, 4242u);
    EXPECT_EQ(again[0].frames, 51334u);
    EXPECT_EQ(again[0].comment, report.failure);
}

// A carried object goes first to the objects whose names share a word of three letters or more with it.
TEST(SoakMoves, RelatesCarriedObjectsToObjectsByTheirNames)
{
    const struct
    {
        const char* item;
        const char* object;
        bool related;
    } cases[] = {
        {"lantern", "lantern_hook", true},  {"red_string", "string_slot", true}, {"toad_oil", "Oil_Shelf", true},
        {"crowbar", "box", false},          {"lantern", "reveal_spot", false},   {"mg_key", "mg_piano", false},
        {"orange_1", "orange_2", true},     {"", "", false},                     {"a_b", "a_b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Soak::related(c.item, c.object), c.related) << c.item << " / " << c.object;
}

// The long soak of script/soak: MW_SOAK_FRAMES frames (100,000 when unset) on MW_SOAK_SEED (a new seed
// when unset). On an optimised build a frame slower than a second and memory that grows from start to
// start fail too, and so does a peak of resident memory more than 80 MB above the floor's: the peak of
// the minimal SDL2/GL program (bench_floor) under the same graphics driver, which script/soak measures
// and passes in MW_SOAK_FLOOR_KIB.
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
        options.floorMemory = std::size_t(fromEnvironment("MW_SOAK_FLOOR_KIB", 0)) * 1024;
    }
    const Soak::Report report = soak(options);
    MW_SOAK_SKIP_WITHOUT_DEVICE();
    EXPECT_TRUE(report.passed()) << "replay: script/soak " << options.frames << " " << options.seed;
    // A budget, not a fault of this seed: no line for the found seeds.
    EXPECT_TRUE(report.peakMemoryMet()) << "peak resident memory over budget (see above)";
}
