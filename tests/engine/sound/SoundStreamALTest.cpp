/*
 * Checks SoundSystemAL::openStream and the SoundStreamAL it returns: lookup by normalised name,
 * queueing and refilling buffers across update() calls, recovery after an underrun, the end of
 * data, and the source pool. It also checks a SoundThread playing a stream on its worker. The
 * helpers cast a stream to SoundStreamAL and read its source's state and gain straight from
 * OpenAL.
 */
#include "SoundTestRig.h"

#include "engine/sound/SoundStreamAL.h"

#include <AL/al.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
SoundStreamAL& asAL(const std::unique_ptr<SoundStream>& stream)
{
    // A reference dynamic_cast throws std::bad_cast if the stream is of another type, failing the
    // test.
    return dynamic_cast<SoundStreamAL&>(*stream);
}

ALint sourceInt(const SoundStreamAL& stream, ALenum what)
{
    // The -1 preset stays if the query fails, so a bad source shows up as -1.
    ALint value = -1;
    alGetSourcei(stream.source(), what, &value);
    return value;
}

ALfloat sourceGain(const SoundStreamAL& stream)
{
    ALfloat gain = -1.0f;
    alGetSourcef(stream.source(), AL_GAIN, &gain);
    return gain;
}
}

using SoundStreamALTest = SoundTestRig;

// Case and a leading slash do not matter, and the format follows the file's channel count. A fresh
// stream has queued nothing, so buffer 0 is next, and its volume starts at 1.
TEST_F(SoundStreamALTest, OpensTheLowerCasedOggFileWithItsFormat)
{
    const struct
    {
        const char* name;
        ALenum format;
    } cases[] = {{"/Music/Menu_Theme", AL_FORMAT_MONO16}, {"music/STEREO", AL_FORMAT_STEREO16}};
    for (const auto& c : cases)
    {
        std::unique_ptr<SoundStream> stream = system.openStream(c.name, false);
        ASSERT_TRUE(stream) << c.name;
        EXPECT_EQ(asAL(stream).format(), c.format) << c.name;
        EXPECT_EQ(asAL(stream).nextBuffer(), std::optional<std::size_t>(0)) << c.name;
        EXPECT_FLOAT_EQ(stream->volume(), 1.0f);
    }
    EXPECT_FALSE(system.openStream("music/missing", false));
    EXPECT_FALSE(system.openStream("sound/sfx/broken", true));
    // Every stream above has been destroyed, and the failed opens took nothing, so the pool is
    // full again.
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources);
}

TEST_F(SoundStreamALTest, AShortFileFillsOneBufferAndReportsItsEndOncePlayed)
{
    std::unique_ptr<SoundStream> stream = system.openStream("music/hundred_kib", false);
    ASSERT_TRUE(stream);
    // An open stream keeps one source for its whole life.
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources - 1);
    stream->setVolume(0.5f);

    // The update's argument scales the stream's own volume: 0.5 × 0.5 gives a source gain of 0.25.
    // The whole file fits in one buffer, so nothing is left to queue.
    EXPECT_TRUE(stream->update(0.5f));
    EXPECT_FALSE(asAL(stream).nextBuffer());
    EXPECT_EQ(sourceInt(asAL(stream), AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(sourceInt(asAL(stream), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_FLOAT_EQ(sourceGain(asAL(stream)), 0.25f);

    // While its last buffer plays the stream lives on (muted, it keeps its place at gain 0).
    EXPECT_TRUE(stream->update(0.0f));
    EXPECT_FLOAT_EQ(sourceGain(asAL(stream)), 0.0f);
    // update keeps returning true until the last buffer has finished, then false.
    EXPECT_TRUE(eventually([&] { return !stream->update(1.0f); }));

    stream.reset();
    // Destroying the stream gives its source back.
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources);
}

// The stream cycles through three buffers and queues one per update, so the next index runs 1, 2,
// 0.
TEST_F(SoundStreamALTest, ALongLoopQueuesOneBufferPerUpdateAndRefillsOnlyPlayedOnes)
{
    std::unique_ptr<SoundStream> stream = system.openStream("music/two_mib", true);
    ASSERT_TRUE(stream);
    const SoundStreamAL& al = asAL(stream);

    const std::size_t nextAfter[] = {1, 2, 0};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(stream->update(1.0f));
        EXPECT_EQ(al.nextBuffer(), std::optional<std::size_t>(nextAfter[i])) << "update " << i;
        EXPECT_EQ(sourceInt(al, AL_BUFFERS_QUEUED), static_cast<ALint>(i + 1));
    }
    // Buffer 0 holds 3 s of sound and is still playing: nothing to refill yet.
    alGetError();
    EXPECT_TRUE(stream->update(1.0f));
    EXPECT_EQ(al.nextBuffer(), std::optional<std::size_t>(0));
    EXPECT_EQ(sourceInt(al, AL_BUFFERS_QUEUED), 3);

    // Once played, buffer 0 is taken off the queue, refilled and queued again behind the others.
    ASSERT_TRUE(eventually([&] {
        stream->update(1.0f);
        return al.nextBuffer() == std::optional<std::size_t>(1);
    }));
    EXPECT_EQ(sourceInt(al, AL_BUFFERS_QUEUED), 3);
    EXPECT_EQ(sourceInt(al, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Once both queued buffers have played and the source has stopped, one update must unqueue them,
// queue a single fresh buffer and restart playback, instead of requeuing old sound.
TEST_F(SoundStreamALTest, AfterAnUnderrunOnlyFreshSoundIsQueued)
{
    std::unique_ptr<SoundStream> stream = system.openStream("music/two_mib", true);
    ASSERT_TRUE(stream);
    const SoundStreamAL& al = asAL(stream);
    stream->update(1.0f);
    stream->update(1.0f);
    ASSERT_EQ(sourceInt(al, AL_BUFFERS_QUEUED), 2);

    // Starve the source (about 6 s of sound): it stops with both buffers played.
    ASSERT_TRUE(eventually([&] { return sourceInt(al, AL_SOURCE_STATE) != AL_PLAYING; }));
    EXPECT_EQ(sourceInt(al, AL_BUFFERS_PROCESSED), 2);

    alGetError();
    EXPECT_TRUE(stream->update(1.0f));
    EXPECT_EQ(sourceInt(al, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(sourceInt(al, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(al.nextBuffer(), std::optional<std::size_t>(0));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// For both loop settings, the first update returns true with nothing to queue, and the second
// reports the end. A looping empty file does not keep rewinding.
TEST_F(SoundStreamALTest, AnEmptyFileEndsInsteadOfSpinning)
{
    for (bool loop : {true, false})
    {
        std::unique_ptr<SoundStream> stream = system.openStream("music/empty", loop);
        ASSERT_TRUE(stream) << loop;
        EXPECT_TRUE(stream->update(1.0f)) << loop;
        EXPECT_FALSE(asAL(stream).nextBuffer()) << loop;
        EXPECT_FALSE(stream->update(1.0f)) << loop;
    }
}

// openStream needs a free source, and it succeeds again as soon as one is returned.
TEST_F(SoundStreamALTest, NoFreeSourceMeansNoStream)
{
    std::vector<ALuint> taken;
    while (std::optional<ALuint> source = system.sources().take())
        taken.push_back(*source);
    EXPECT_FALSE(system.openStream("music/menu_theme", true));
    for (ALuint source : taken)
        system.sources().give(source);
    EXPECT_TRUE(system.openStream("music/menu_theme", true));
}

TEST_F(SoundStreamALTest, AThreadPlaysAStreamToItsEndOnItsWorker)
{
    // A default-constructed SoundThread runs its own worker, unlike the Worker::None groups used
    // elsewhere.
    SoundThread music;
    const SoundThread::StreamId id = music.play("music/menu_theme", false, 0.0);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(music.contains(id));
    // An id of 0 means the stream could not be opened.
    EXPECT_EQ(music.play("music/missing", true, 0.0), 0u);

    // Half a second of sound; the worker looks again within a second.
    EXPECT_TRUE(eventually([&] { return !music.contains(id); }));
    // After the stream finishes, its source also returns to the pool.
    EXPECT_TRUE(eventually([&] { return system.sources().freeCount() == SoundSystemAL::maxSources; }));
}
