#pragma once

#include "support/MountedTree.h"
#include "engine/sound/SoundSystemAL.h"
#include "engine/sound/SoundThread.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// The sound test data mounted as the file tree, a sound system on OpenAL Soft's null output and a
// volume group without a worker (static sounds only need its volume).
class SoundTestRig : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(system.isReady()) << "no OpenAL device (is ALSOFT_DRIVERS=null set?)"; }

    // Polls, running the sound system's frame update, until the condition holds or a generous limit
    // passes; the clips used are short, so a loaded machine only makes this slower.
    template <class F>
    bool eventually(F condition)
    {
        for (int i = 0; i < 1000; ++i)
        {
            system.update();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    MountedTree tree{{std::string(MW_TEST_DATA_DIR) + "/sound"}};
    SoundSystemAL system;
    Platform::ManualClock clock;
    SoundThread group{clock, SoundThread::Worker::None};
};
