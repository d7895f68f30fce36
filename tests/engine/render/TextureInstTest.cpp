/*
 * Tests how a texture instance steps through timed animation frames. timedTexture makes textures
 * whose frames carry only durations and null frames. The parameterised cases feed steps to
 * onUpdate and check the frame index and the time spent in it. Further tests cover extreme step
 * sizes, frame progress, and the update tree that advances every live instance.
 */
#include "engine/core/UpdateHandler.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFrame.h"
#include "engine/render/TextureInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Frames without device textures: stepping only looks at the durations.
boost::intrusive_ptr<Texture> timedTexture(const std::vector<double>& durations)
{
    boost::intrusive_ptr<Texture> texture(new Texture(Name<Texture>("/tests/timed")));
    for (double duration : durations)
        texture->frames.push_back(Texture::Frame{duration, nullptr});
    return texture;
}

// durations sets up the frames. steps are fed to onUpdate in order. frame and time are the
// expected index and time within that frame.
struct StepCase
{
    std::vector<double> durations;
    std::vector<double> steps;
    unsigned int frame;
    double time;
};

class TextureInstStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(TextureInstStepTest, StepsWhileTheFrameIsOutlasted)
{
    const StepCase& c = GetParam();
    boost::intrusive_ptr<TextureInst> instance = createTextureInst(timedTexture(c.durations));
    for (double step : c.steps)
        instance->onUpdate(step);
    EXPECT_EQ(c.frame, instance->getCurrentFrameIndex());
    EXPECT_NEAR(c.time, instance->getTimeInFrame(), 1e-12);
}

// Traces: 0.05 + 0.1 = 0.15 passes the 0.1 frame and leaves 0.05 in frame 1. A step exactly equal
// to the duration stays in frame 0 at 0.1. The 0.08 cycle leaves 0.02 of 0.1. The 0.4 cycle leaves
// 0.05 of 0.45. A single frame stays at time 0. In the last case 0.15 crosses the 0.1 cycle once,
// and the zero-length frame 0 passes on to frame 1 at 0.05.
INSTANTIATE_TEST_SUITE_P(Frames, TextureInstStepTest,
    testing::Values(
        StepCase{{0.1, 0.2, 0.1}, {0.05, 0.1}, 1, 0.05},
        StepCase{{0.1, 0.2, 0.1}, {0.1}, 0, 0.1},
        StepCase{{0.04, 0.04}, {0.1}, 0, 0.02},
        StepCase{{0.1, 0.2, 0.1}, {0.45}, 0, 0.05},
        StepCase{{0.5}, {0.7, 3.0}, 0, 0.0},
        // Frames that last no time altogether would be stepped through for ever: they stay put.
        StepCase{{0.0, 0.0}, {0.1}, 0, 0.0},
        StepCase{{0.0, -0.08}, {0.1, 0.2}, 0, 0.0},
        StepCase{{-1.0, 0.5}, {0.3}, 0, 0.0},
        StepCase{{0.0, 0.1}, {0.15}, 1, 0.05}));

TEST(TextureInstTest, TinyOrHugeTimesStepOnlyThroughTheRemainderOfTheCycle)
{
    // A list line like "a.png 1e-298": a frame step that counted through every frame would never end.
    boost::intrusive_ptr<TextureInst> tiny = createTextureInst(timedTexture({4e-300, 4e-300, 4e-300}));
    for (int frame = 0; frame < 3; ++frame)
        tiny->onUpdate(1.0 / 60.0);
    EXPECT_LT(tiny->getCurrentFrameIndex(), 3u);
    EXPECT_GE(tiny->getTimeInFrame(), 0.0);
    EXPECT_LE(tiny->getTimeInFrame(), 4e-300);

    boost::intrusive_ptr<TextureInst> longPause = createTextureInst(timedTexture({0.1, 0.2, 0.1}));
    longPause->onUpdate(0.15);
    // 4e6 is a whole number of 0.4 cycles, so the instance ends where it was: frame 1 at 0.05.
    longPause->onUpdate(4e6);
    EXPECT_EQ(1u, longPause->getCurrentFrameIndex());
    EXPECT_NEAR(0.05, longPause->getTimeInFrame(), 1e-6);

    boost::intrusive_ptr<TextureInst> endless = createTextureInst(timedTexture({0.1, 0.2}));
    // An infinite step leaves the instance at frame 0 with time 0.
    endless->onUpdate(HUGE_VAL);
    EXPECT_EQ(0u, endless->getCurrentFrameIndex());
    EXPECT_EQ(0.0, endless->getTimeInFrame());
}

TEST(TextureInstTest, ProgressIsTheShareOfTheCurrentFrameSpent)
{
    boost::intrusive_ptr<TextureInst> animated = createTextureInst(timedTexture({0.2, 0.4}));
    animated->onUpdate(0.05);
    // Progress is time in frame over its duration: 0.05 / 0.2 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, animated->getFrameProgress());
    animated->onUpdate(0.25);
    // The total of 0.3 passes the 0.2 frame, leaving 0.1 of 0.4 in frame 1, so progress is 0.25
    // again.
    EXPECT_EQ(1u, animated->getCurrentFrameIndex());
    EXPECT_FLOAT_EQ(0.25f, animated->getFrameProgress());

    boost::intrusive_ptr<TextureInst> still = createTextureInst(timedTexture({0.0}));
    still->onUpdate(1.0);
    // A zero-length frame gives progress 0, not a division by zero.
    EXPECT_EQ(0.0f, still->getFrameProgress());
    EXPECT_EQ(0u, still->getCurrentFrameIndex());

    boost::intrusive_ptr<TextureInst> empty = createTextureInst(timedTexture({}));
    empty->onUpdate(1.0);
    // A texture with no frames has no current frame and progress 0.
    EXPECT_EQ(nullptr, empty->getCurrentFrame());
    EXPECT_EQ(0.0f, empty->getFrameProgress());
}

TEST(TextureInstTest, TheUpdateTreeAdvancesEveryLiveInstance)
{
    boost::intrusive_ptr<TextureInst> first = createTextureInst(timedTexture({0.1, 0.1}));
    boost::intrusive_ptr<TextureInst> second = createTextureInst(timedTexture({0.3, 0.1}));
    {
        // Destroyed before the update, so the root update must cope with an instance that is gone.
        boost::intrusive_ptr<TextureInst> gone = createTextureInst(timedTexture({0.1, 0.1}));
    }
    // One update of 0.15 moves first to frame 1 at 0.05. second stays in its 0.3 frame at 0.15.
    UpdateHandler::root().update(0.15);
    EXPECT_EQ(1u, first->getCurrentFrameIndex());
    EXPECT_NEAR(0.05, first->getTimeInFrame(), 1e-12);
    EXPECT_EQ(0u, second->getCurrentFrameIndex());
    EXPECT_NEAR(0.15, second->getTimeInFrame(), 1e-12);
}
}
