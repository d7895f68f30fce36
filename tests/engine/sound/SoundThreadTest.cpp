/*
 * Tests SoundThread's per-stream fades, removal, volume, mute, observer and pacing by driving it
 * with fake streams whose StreamLog records every level fed to them. The SoundThreadPass fixture
 * has no worker, so a pass happens only when a test calls runPass with a time step, and every
 * level can be traced by hand. The SoundThreadWorker tests use a default-built thread instead and
 * poll with eventually until its own passes have had their effect.
 */
#include "engine/sound/SoundStream.h"
#include "engine/sound/SoundThread.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What a fake stream saw; shared with the test so it survives the stream's deletion.
struct StreamLog
{
    // Counts calls to update, so a test can see that a pass fed a stream exactly once.
    std::atomic<int> updates{0};
    // Starts at -1 so a test can tell a stream that was never fed from one fed level 0.
    std::atomic<float> lastLevel{-1.0f};
    std::atomic<bool> finished{false}; // update answers false once set
    std::atomic<bool> deleted{false};
};

class FakeStream : public SoundStream
{
public:
    explicit FakeStream(std::shared_ptr<StreamLog> log) : log(std::move(log)) {}
    // Sets deleted so a test can see when the thread destroyed the stream, even after its own
    // handle is gone.
    ~FakeStream() override { log->deleted = true; }

    bool update(float level) override
    {
        ++log->updates;
        log->lastLevel = level;
        // Answering false tells the thread that the stream has ended; the tests expect the thread
        // to delete it on that pass.
        return !log->finished;
    }
    void setVolume(float) override {}
    float volume() const override { return 1.0f; }

private:
    std::shared_ptr<StreamLog> log;
};

struct Started
{
    SoundThread::StreamId id;
    std::shared_ptr<StreamLog> log;
};

// Builds a FakeStream around a fresh log and hands ownership to the thread, returning the id the
// thread gave it together with the log the test keeps.
Started startFake(SoundThread& thread, double fadeIn)
{
    auto log = std::make_shared<StreamLog>();
    return Started{thread.start(std::make_unique<FakeStream>(log), fadeIn), log};
}

// Polls until the condition holds or a generous limit passes, so a loaded machine only slows the test.
template <class F>
bool eventually(F condition)
{
    for (int i = 0; i < 1000; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class SoundThreadPass : public ::testing::Test
{
protected:
    Platform::ManualClock clock;
    // Worker::None means no background passes, so the level a stream holds changes only through
    // this test's runPass calls.
    SoundThread thread{clock, SoundThread::Worker::None};
};
}

TEST_F(SoundThreadPass, FadeInRampsToPlayingAndIsNotFedTwiceInThatPass)
{
    thread.setVolume(0.8f);
    Started s = startFake(thread, 2.0);
    EXPECT_EQ(thread.state(s.id).phase, SoundThread::Phase::FadingIn);

    // With volume 0.8 and a 2 s fade, one second in gives 0.8 × 1/2 = 0.4.
    thread.runPass(1.0);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.4f);
    EXPECT_EQ(thread.state(s.id).phase, SoundThread::Phase::FadingIn);

    thread.runPass(1.0);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.8f);
    // The pass that completes the fade switches the stream to Playing but still feeds it only
    // once, so two passes give two updates.
    EXPECT_EQ(s.log->updates, 2);
    EXPECT_EQ(thread.state(s.id).phase, SoundThread::Phase::Playing);

    thread.runPass(0.5);
    EXPECT_EQ(s.log->updates, 3);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.8f);
}

TEST_F(SoundThreadPass, StopDuringFadeInFadesOutFromTheReachedLevel)
{
    Started s = startFake(thread, 2.0);
    // Volume is the default 1 here, so 0.5 s of a 2 s fade-in gives 0.25.
    thread.runPass(0.5); // level 0.25
    thread.stop(s.id, 2.0);

    SoundThread::StreamState state = thread.state(s.id);
    EXPECT_EQ(state.phase, SoundThread::Phase::FadingOut);
    EXPECT_DOUBLE_EQ(state.duration, 2.0);
    // The fade-out starts at the level already reached: elapsed is set to 1.5 so that (2 − 1.5) /
    // 2 = 0.25.
    EXPECT_DOUBLE_EQ(state.elapsed, 1.5);

    thread.runPass(0.25);
    // After 0.25 s more, elapsed is 1.75 and the level is (2 − 1.75) / 2 = 0.125. Another 0.25 s
    // reaches the full duration, and the stream is removed and deleted.
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.125f);
    EXPECT_TRUE(thread.contains(s.id));
    thread.runPass(0.25);
    EXPECT_FALSE(thread.contains(s.id));
    EXPECT_TRUE(s.log->deleted);
}

TEST_F(SoundThreadPass, StopDuringFadeOutKeepsTheLevelOverTheNewDuration)
{
    Started s = startFake(thread, 0.0);
    thread.stop(s.id, 2.0);
    thread.runPass(1.0);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.5f);

    // A second stop keeps the current 0.5 and stretches it over 4 s: elapsed becomes 4 × 0.5 = 2,
    // then one second more gives (4 − 3) / 4 = 0.25.
    thread.stop(s.id, 4.0);
    SoundThread::StreamState state = thread.state(s.id);
    EXPECT_DOUBLE_EQ(state.duration, 4.0);
    EXPECT_DOUBLE_EQ(state.elapsed, 2.0);

    thread.runPass(1.0);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.25f);
    thread.runPass(1.0);
    EXPECT_FALSE(thread.contains(s.id));
}

TEST_F(SoundThreadPass, StopWithoutFadeDeletesFromEveryList)
{
    // A stop with no fade removes the stream at once, whether it was playing or still fading in.
    for (double fadeIn : {0.0, 1.0})
    {
        Started s = startFake(thread, fadeIn);
        thread.stop(s.id, 0.0);
        EXPECT_FALSE(thread.contains(s.id)) << "fade-in " << fadeIn;
        EXPECT_TRUE(s.log->deleted);
    }
    Started fading = startFake(thread, 0.0);
    thread.stop(fading.id, 3.0);
    // A zero-length stop also cuts short a fade-out that is already running.
    thread.stop(fading.id, 0.0);
    EXPECT_FALSE(thread.contains(fading.id));
    EXPECT_TRUE(fading.log->deleted);
}

TEST_F(SoundThreadPass, FinishedStreamsAreDeletedAndTheirIdsStayDead)
{
    Started first = startFake(thread, 0.0);
    Started other = startFake(thread, 0.0);
    first.log->finished = true;
    thread.runPass(0.1);
    EXPECT_TRUE(first.log->deleted);
    EXPECT_FALSE(thread.contains(first.id));
    EXPECT_TRUE(thread.contains(other.id));

    // A handle kept after its stream ended never reaches a later stream.
    Started later = startFake(thread, 0.0);
    EXPECT_NE(later.id, first.id);
    // Stopping a stale id must leave the newer stream alone; ids are not reused.
    thread.stop(first.id, 0.0);
    EXPECT_TRUE(thread.contains(later.id));
    EXPECT_FALSE(later.log->deleted);

    // Id 0 is never a live stream; play also returns it when the open fails.
    EXPECT_FALSE(thread.contains(0));
}

TEST_F(SoundThreadPass, PauseDependsOnFadesAndPlayingCount)
{
    // With nothing playing the pass asks for a 2000 pause, and each playing stream shortens it to
    // 2000 / (n + 1): 1000, 666, 500, 400.
    EXPECT_EQ(thread.runPass(0.0), 2000);
    std::vector<Started> streams;
    for (int expected : {1000, 666, 500, 400})
    {
        streams.push_back(startFake(thread, 0.0));
        EXPECT_EQ(thread.runPass(0.0), expected) << streams.size() << " playing";
    }
    Started fading = startFake(thread, 5.0);
    // Any fade, in or out, drops the pause to 20 so the ramp stays smooth, whatever the playing
    // count.
    EXPECT_EQ(thread.runPass(0.0), 20);
    thread.stop(fading.id, 0.0);
    thread.stop(streams[0].id, 5.0);
    EXPECT_EQ(thread.runPass(0.0), 20);
    thread.stop(streams[0].id, 0.0);
    // Once both fades are gone, three streams play: 2000 / 4 = 500.
    EXPECT_EQ(thread.runPass(0.0), 500);
}

TEST_F(SoundThreadPass, VolumeIsClampedAndMuteSilencesTheNextPass)
{
    const struct
    {
        float set;
        float stored;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        thread.setVolume(c.set);
        EXPECT_FLOAT_EQ(thread.volume(), c.stored) << c.set;
    }

    Started s = startFake(thread, 0.0);
    // Mute zeroes the effective volume but keeps the stored 0.3, which the next pass feeds again
    // after unmuting.
    thread.setMuted(true);
    EXPECT_FLOAT_EQ(thread.effectiveVolume(), 0.0f);
    thread.runPass(0.1);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.0f);
    thread.setMuted(false);
    thread.runPass(0.1);
    EXPECT_FLOAT_EQ(s.log->lastLevel, 0.3f);
}

TEST_F(SoundThreadPass, AnObserverHearsEachPlayAndStopAskedOfTheThread)
{
    struct Recorder : SoundThread::Observer
    {
        void streamPlayed(const SoundThread&, SoundThread::StreamId id, const std::string& name, bool loop,
                          double fadeIn) override
        {
            std::ostringstream line;
            // A bool written to a stream prints as 1 or 0, which is why the expected line reads
            // "loop 1".
            line << "play " << name << " loop " << loop << " fade " << fadeIn << " id " << id;
            heard.push_back(line.str());
        }
        void streamStopped(const SoundThread&, SoundThread::StreamId id, double fadeOut) override
        {
            std::ostringstream line;
            line << "stop id " << id << " fade " << fadeOut;
            heard.push_back(line.str());
        }
        std::vector<std::string> heard;
    } recorder;

    thread.setObserver(&recorder);
    // A stream that cannot be opened is heard with id 0; one handed over opened is not a play.
    EXPECT_EQ(thread.play("music/not_there", true, 1.5), 0u);
    Started s = startFake(thread, 0.0);
    thread.stop(s.id, 2.0);
    thread.setObserver(nullptr);
    // This stop comes after the observer was cleared, so it must not appear in what was heard.
    thread.stop(s.id, 0.0);

    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"play music/not_there loop 1 fade 1.5 id 0",
                                                        "stop id " + std::to_string(s.id) + " fade 2"}));
}

TEST(SoundThreadWorker, DestructionJoinsTheWorkerAndDeletesStreamsInEveryList)
{
    std::vector<Started> streams;
    {
        // Default-built, the thread runs its own passes in the background.
        SoundThread thread;
        streams.push_back(startFake(thread, 0.0));
        streams.push_back(startFake(thread, 10.0));
        Started out = startFake(thread, 0.0);
        // The three streams end up playing, fading in and fading out, so the destructor has to
        // delete a stream from each state.
        thread.stop(out.id, 10.0);
        streams.push_back(out);
        EXPECT_TRUE(eventually([&] { return streams[0].log->updates > 0 && streams[1].log->updates > 0; }));
    }
    for (const Started& s : streams)
        EXPECT_TRUE(s.log->deleted);
}

TEST(SoundThreadWorker, AppliesMuteAndDeletesFinishedStreamsOnItsOwn)
{
    SoundThread thread;
    Started s = startFake(thread, 0.0);
    ASSERT_TRUE(eventually([&] { return s.log->updates > 0; }));

    for (int round = 0; round < 10; ++round)
    {
        const bool mute = round % 2 == 0;
        thread.setMuted(mute);
        // The default volume is 1, so the worker's passes should switch the level between 0 and 1
        // each round.
        ASSERT_TRUE(eventually([&] { return s.log->lastLevel == (mute ? 0.0f : 1.0f); })) << "round " << round;
    }

    s.log->finished = true;
    // Wakes the worker so it runs a pass soon, sees the finished stream and deletes it without the
    // test waiting out a long pause.
    thread.wake();
    EXPECT_TRUE(eventually([&] { return !thread.contains(s.id); }));
    EXPECT_TRUE(s.log->deleted);
}
