/*
 * Checks runFrame and runFrameLoop with a FrameSteps that logs each step's name and records the
 * seconds given to the tree and Fsm updates. A manual clock drives a TimerBoost, and each
 * frameAfter moves the clock, then runs one frame. The quit flag is global, so SetUp and TearDown
 * reset it to keep one test's quit from ending another's loop.
 */
#include "game/run/FrameLoop.h"

#include "engine/core/QuitRequested.h"
#include "engine/core/TimerBoost.h"
#include "game/run/FrameSteps.h"
#include "platform/Clock.h"
#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
// Records every step; the frame's Fsm update can ask to quit, like the main state does.
class RecordingSteps : public FrameSteps
{
public:
    bool paused() const override { return pause; }
    void updateTree(double seconds) override
    {
        log.push_back("tree");
        treeTimes.push_back(seconds);
    }
    void updateSoundFx() override { log.push_back("soundFx"); }
    void flushDeferredEvents() override { log.push_back("flush"); }
    void updateFsm(double seconds) override
    {
        log.push_back("fsm");
        fsmTimes.push_back(seconds);
        if (quitDuringUpdate)
            quitRequested() = true;
    }
    void updateCursor() override { log.push_back("cursor"); }
    void renderFrame() override { log.push_back("render"); }
    void updateSound() override { log.push_back("sound"); }

    bool pause = false;
    bool quitDuringUpdate = false;
    std::vector<std::string> log;
    std::vector<double> treeTimes;
    std::vector<double> fsmTimes;
};

class FrameLoop : public ::testing::Test
{
protected:
    void SetUp() override { quitRequested() = false; }
    void TearDown() override { quitRequested() = false; }

    // Runs one frame after the clock moved by the given seconds.
    bool frameAfter(double seconds)
    {
        // The clock moves before the frame, so that frame measures exactly this gap.
        clock.advanceSeconds(seconds);
        return runFrame(timer, steps);
    }

    Platform::ManualClock clock{1000000};
    TimerBoost timer{clock};
    RecordingSteps steps;
};
}

TEST_F(FrameLoop, FrameTimeStartsAtZeroAndIsClampedToHalfASecond)
{
    const double waits[] = {0.25, 0.7, 0.5, 0.125, 10.0};
    for (double wait : waits)
        frameAfter(wait);
    // Traced: the first frame measures 0, 0.7 is clamped to 0.5, 0.5 stays, 0.125 passes, and 10
    // is clamped to 0.5.
    EXPECT_EQ(steps.fsmTimes, (std::vector<double>{0.0, 0.5, 0.5, 0.125, 0.5}));
    // The tree gets the same time as the Fsm on every frame.
    EXPECT_EQ(steps.treeTimes, steps.fsmTimes);
}

TEST_F(FrameLoop, PausedFramesTakeZeroAndTheNextMeasuresFromTheLastPausedFrame)
{
    frameAfter(0.0);
    steps.pause = true;
    frameAfter(0.2);
    frameAfter(0.3);
    steps.pause = false;
    frameAfter(0.125);
    // The last frame gets 0.125, not 0.625, so paused frames still move the point the next frame
    // measures from.
    EXPECT_EQ(steps.fsmTimes, (std::vector<double>{0.0, 0.0, 0.0, 0.125}));
}

TEST_F(FrameLoop, HeldTimerTakesZeroWithoutTicking)
{
    frameAfter(0.0);
    timer.hold = true;
    frameAfter(0.2);
    timer.hold = false;
    timer.reset(); // the window does this when the move ends
    frameAfter(0.3);
    frameAfter(0.0625);
    // The frame after the reset also gets 0, and only the following one measures its 0.0625.
    EXPECT_EQ(steps.fsmTimes, (std::vector<double>{0.0, 0.0, 0.0, 0.0625}));
}

TEST_F(FrameLoop, BackwardsClockGivesZero)
{
    frameAfter(0.0);
    frameAfter(-3.0);
    // A clock going backwards gives 0, never a negative time.
    EXPECT_EQ(steps.fsmTimes, (std::vector<double>{0.0, 0.0}));
}

TEST_F(FrameLoop, QuitDuringTheFsmUpdateLetsTheNextFrameRunOnlyTheUpdateTree)
{
    EXPECT_TRUE(frameAfter(0.0));
    steps.quitDuringUpdate = true;
    // The frame whose update sets quit still reports true; only the next frame reports false.
    EXPECT_TRUE(frameAfter(0.01));
    steps.log.clear();
    EXPECT_FALSE(frameAfter(0.01));
    // That stopping frame runs the tree update and nothing after it.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"tree"}));
}

TEST_F(FrameLoop, LoopRunsWholeFramesUntilQuitIsFound)
{
    steps.quitDuringUpdate = true;
    runFrameLoop(timer, steps);
    // One whole frame flushes deferred events both before and after the Fsm update, and the loop
    // ends on the next frame's tree step.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"tree", "soundFx", "flush", "fsm", "flush", "cursor", "render",
                                                   "sound", "tree"}));
}

// A logout's SIGTERM (as a closed terminal's SIGHUP and Ctrl+C's SIGINT) ends the loop as the game's own
// quit request does.
TEST_F(FrameLoop, AQuitSignalIsTheGamesQuitRequest)
{
    // Its handlers are in place for this test's scope only.
    Platform::QuitSignals quitSignals;
    EXPECT_TRUE(frameAfter(0.01));
    ASSERT_EQ(std::raise(SIGTERM), 0);
    steps.log.clear();
    EXPECT_FALSE(frameAfter(0.01));
    EXPECT_EQ(steps.log, (std::vector<std::string>{"tree"}));
    // The signal sets the same global flag that the game's own quit sets.
    EXPECT_TRUE(quitRequested());
}
