#include "platform/window/PresentPacer.h"
#include "platform/window/WindowPresentTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A pacer on a clock that only its sleeps and the test move.
struct PacerRig
{
    Platform::ManualClock clock{5'000'000};
    std::vector<std::int64_t> sleeps;
    Platform::PresentPacer pacer{clock, [this](std::int64_t us) {
                                     sleeps.push_back(us);
                                     clock.advance(us);
                                 }};
};

TEST(PresentPacer, EachPresentWaitsOutTheRestOfTheRefreshPeriod)
{
    PacerRig rig;
    rig.pacer.pace(60);
    EXPECT_TRUE(rig.sleeps.empty()) << "the first present has nothing to wait for";

    rig.clock.advance(4'000); // a frame drawn in 4 ms
    rig.pacer.pace(60);
    ASSERT_EQ(rig.sleeps.size(), 1u);
    EXPECT_EQ(rig.sleeps[0], 16'667 - 4'000);

    // A still screen: every present lands on the next boundary, with no drift.
    const std::int64_t start = rig.clock.microseconds();
    for (int i = 0; i < 60; ++i)
    {
        rig.clock.advance(1'000);
        rig.pacer.pace(60);
    }
    EXPECT_EQ(rig.clock.microseconds() - start, 60 * 16'667);
}

TEST(PresentPacer, ALatePresentDoesNotWaitAndStartsANewCadence)
{
    PacerRig rig;
    rig.pacer.pace(60);
    rig.clock.advance(40'000); // a slow frame: more than two periods
    rig.pacer.pace(60);
    EXPECT_TRUE(rig.sleeps.empty());
    // No rushing to catch up: the next present waits a whole period from the late one.
    rig.clock.advance(2'000);
    rig.pacer.pace(60);
    ASSERT_EQ(rig.sleeps.size(), 1u);
    EXPECT_EQ(rig.sleeps[0], 16'667 - 2'000);
}

TEST(PresentPacer, OversleepingDoesNotAddUp)
{
    Platform::ManualClock clock;
    std::vector<std::int64_t> sleeps;
    // Every sleep takes half a millisecond longer than asked.
    Platform::PresentPacer pacer(clock, [&](std::int64_t us) {
        sleeps.push_back(us);
        clock.advance(us + 500);
    });
    pacer.pace(100);
    for (int i = 0; i < 3; ++i)
        pacer.pace(100);
    EXPECT_EQ(sleeps, (std::vector<std::int64_t>{10'000, 9'500, 9'500}));
}

TEST(PresentPacer, PeriodFollowsTheDisplayRateWithSixtyHertzWhenNoneIsReported)
{
    const struct
    {
        int rate;
        std::int64_t period;
    } cases[] = {{60, 16'667}, {0, 16'667}, {-1, 16'667}, {75, 13'333}, {144, 6'944}, {30, 33'333}};
    for (const auto& c : cases)
        EXPECT_EQ(Platform::PresentPacer::periodOf(c.rate), c.period) << c.rate << " Hz";
}

TEST(PresentPacer, SoftwareRasterisersAreRecognisedByTheirRendererName)
{
    const struct
    {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::WindowPresentTarget::isSoftwareRenderer(c.renderer), c.software)
            << (c.renderer ? c.renderer : "(null)");
}
}
