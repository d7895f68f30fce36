/*
 * Checks SoundSystemAL against a real OpenAL device through SoundTestRig. SoundMan loads and
 * caches clips by normalised name, and the source pool caps playing instances at maxSources.
 * update() carries group volume and mute into source gain, and stop, replay and destruction return
 * sources. Without a device, the system falls back to DummySound and opens no streams. The last
 * test checks that SoundThreads register with the system and unregister when destroyed, and that
 * SoundSystem::instance is cleared when the system goes.
 */
#include "SoundTestRig.h"

#include "engine/sound/DummySound.h"
#include "engine/sound/SoundAL.h"
#include "engine/sound/SoundInstAL.h"
#include "engine/sound/SoundMan.h"

#include <AL/al.h>

#include <memory>
#include <vector>

namespace
{
// Fails the test if the instance holds no source, returning the -1 preset in that case.
float sourceGain(const SoundInst& instance)
{
    const auto& al = dynamic_cast<const SoundInstAL&>(instance);
    EXPECT_TRUE(al.heldSource());
    ALfloat gain = -1.0f;
    if (al.heldSource())
        alGetSourcef(*al.heldSource(), AL_GAIN, &gain);
    return gain;
}

// Reads the channel count OpenAL stored for the clip's buffer.
ALint bufferChannels(const SoundPtr& sound)
{
    ALint channels = 0;
    alGetBufferi(dynamic_cast<SoundAL&>(*sound).buffer(), AL_CHANNELS, &channels);
    return channels;
}
}

using SoundSystemALTest = SoundTestRig;

TEST_F(SoundSystemALTest, LoadsOggClipsByNormalisedNameWithTheirChannelCount)
{
    SoundMan& sounds = system.soundMan();
    SoundPtr mono = sounds.get("Music/Menu_Theme");
    SoundPtr stereo = sounds.get("/music/stereo");
    ASSERT_TRUE(mono);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(bufferChannels(mono), 1);
    EXPECT_EQ(bufferChannels(stereo), 2);
    // Names differing only in case and a leading slash resolve to the same cached SoundPtr.
    EXPECT_EQ(sounds.get("/music/menu_theme"), mono);

    // The built-in clip replaces the silent default once audio works.
    ASSERT_TRUE(sounds.getDefaultResource());
    EXPECT_TRUE(dynamic_cast<SoundAL*>(sounds.getDefaultResource().get()));
    EXPECT_EQ(sounds.getDefaultResource()->name().str(), "default");

    // Missing and undecodable files both yield a null pointer, not the default clip.
    EXPECT_FALSE(sounds.get("sound/sfx/missing"));
    EXPECT_FALSE(sounds.get("sound/sfx/broken"));
}

// Thirty-one looping long clips plus one click use up every source. The extra instance's play()
// then finds none and leaves it idle. When the click ends its source is free again, but extra only
// gets it through a second play() call.
TEST_F(SoundSystemALTest, The33rdSoundStaysIdleUntilAClipEndsAndItsSourceComesBack)
{
    SoundPtr longClip = system.soundMan().get("sound/sfx/long");
    SoundPtr click = system.soundMan().get("sound/sfx/click");
    ASSERT_TRUE(longClip && click);
    ASSERT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources);

    std::vector<std::unique_ptr<SoundInst>> playing;
    for (std::size_t i = 0; i + 1 < SoundSystemAL::maxSources; ++i)
    {
        playing.push_back(longClip->createInstance(group));
        playing.back()->setLooping(true);
        playing.back()->play();
        ASSERT_TRUE(playing.back()->isPlaying()) << i;
    }
    std::unique_ptr<SoundInst> shortOne = click->createInstance(group);
    shortOne->play();
    ASSERT_TRUE(shortOne->isPlaying());

    std::unique_ptr<SoundInst> extra = longClip->createInstance(group);
    extra->play();
    EXPECT_FALSE(extra->isPlaying());
    EXPECT_EQ(system.activeCount(), SoundSystemAL::maxSources);

    ASSERT_TRUE(eventually([&] { return !shortOne->isPlaying(); }));
    EXPECT_EQ(system.activeCount(), SoundSystemAL::maxSources - 1);
    extra->play();
    EXPECT_TRUE(extra->isPlaying());

    // Looping clips keep their sources across updates.
    system.update();
    for (const auto& instance : playing)
        EXPECT_TRUE(instance->isPlaying());
}

// Source gain is group volume × instance gain, and 0 while the group is muted; each change shows
// after a single update.
TEST_F(SoundSystemALTest, InstancesFollowGroupVolumeAndMuteWithinOneUpdate)
{
    group.setVolume(0.6f);
    std::unique_ptr<SoundInst> instance = system.soundMan().get("sound/sfx/long")->createInstance(group);
    instance->setLooping(true);
    instance->play();
    EXPECT_FLOAT_EQ(sourceGain(*instance), 0.6f);

    const struct
    {
        float volume;
        bool muted;
        float gain;
    } steps[] = {{0.3f, false, 0.3f}, {0.3f, true, 0.0f}, {0.3f, false, 0.3f}, {1.0f, false, 1.0f}};
    for (const auto& step : steps)
    {
        group.setVolume(step.volume);
        group.setMuted(step.muted);
        system.update();
        EXPECT_FLOAT_EQ(sourceGain(*instance), step.gain) << step.volume << (step.muted ? " muted" : "");
    }

    // The instance's own gain is kept (clamped) and still scaled by the group after an update.
    group.setVolume(0.5f);
    instance->setGain(0.5f);
    system.update();
    EXPECT_FLOAT_EQ(sourceGain(*instance), 0.25f);
    instance->setGain(3.0f);
    system.update();
    EXPECT_FLOAT_EQ(sourceGain(*instance), 0.5f);
}

// A second play() reuses the held source, stop() returns it, and playing again after a stop adds
// no duplicate entry to the active list. Destroying the instance removes its entry and returns its
// source.
TEST_F(SoundSystemALTest, StopAndPlayAgainKeepOneActiveEntryAndReturnTheSource)
{
    std::unique_ptr<SoundInst> instance = system.soundMan().get("sound/sfx/long")->createInstance(group);
    instance->play();
    instance->play(); // restarts on the same source
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources - 1);
    instance->stop();
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources);
    instance->play();
    EXPECT_EQ(system.activeCount(), 1u);
    system.update();
    EXPECT_EQ(system.activeCount(), 1u);

    instance.reset();
    EXPECT_EQ(system.activeCount(), 0u);
    EXPECT_EQ(system.sources().freeCount(), SoundSystemAL::maxSources);
    system.update();
}

TEST(SoundSystemALSilent, WithoutADeviceEverythingMissesQuietly)
{
    MountedTree tree{{std::string(MW_TEST_DATA_DIR) + "/sound"}};
    // An unknown device name leaves the system not ready, yet it still registers as
    // SoundSystem::instance.
    SoundSystemAL system({"no such device"});
    EXPECT_FALSE(system.isReady());
    EXPECT_EQ(SoundSystem::instance(), &system);

    // Lookups fail and the default is a DummySound whose instances never play; stream opens return
    // null or id 0, and update() runs without a device.
    EXPECT_FALSE(system.soundMan().get("sound/sfx/click"));
    SoundPtr fallback = system.soundMan().getDefaultResource();
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(dynamic_cast<DummySound*>(fallback.get()));

    Platform::ManualClock clock;
    SoundThread group(clock, SoundThread::Worker::None);
    std::unique_ptr<SoundInst> instance = fallback->createInstance(group);
    instance->play();
    EXPECT_FALSE(instance->isPlaying());

    EXPECT_FALSE(system.openStream("music/menu_theme", false));
    EXPECT_EQ(group.play("music/menu_theme", true, 1.0), 0u);
    system.update();
}

// Threads register in construction order and a destroyed thread is removed from the list at once.
// When the system's scope ends the global instance is cleared, while survivor outlives it.
TEST(SoundSystemALSilent, RegisteredThreadsAreForgottenWhenTheSystemGoes)
{
    Platform::ManualClock clock;
    std::unique_ptr<SoundThread> survivor;
    {
        SoundSystemAL system({"no such device"});
        survivor = std::make_unique<SoundThread>(clock, SoundThread::Worker::None);
        auto late = std::make_unique<SoundThread>(clock, SoundThread::Worker::None);
        EXPECT_EQ(system.threads().size(), 2u);
        late.reset();
        ASSERT_EQ(system.threads().size(), 1u);
        EXPECT_EQ(system.threads().front(), survivor.get());
        system.updateThreads();
    }
    EXPECT_EQ(SoundSystem::instance(), nullptr);
    survivor.reset(); // must not reach back into the destroyed system
}
