/*
 * Checks how played effects are tracked and swept. playSoundFx appends a record to a SoundFxList,
 * optionally with a finished hook. updateSoundFx sweeps the list, calling the hook of each record
 * whose instance has stopped and removing that record. The fixture builds on SoundTestRig's group,
 * system and eventually. frame() reproduces one loop step, sweep first and system update second.
 * holdAllSources empties the source pool so newly played sounds stay silent, and TearDown clears
 * the list before giving those sources back.
 */
#include "SoundTestRig.h"

#include "engine/sound/SoundFx.h"

#include <AL/al.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{
// Counts finished calls and checks that the instance has already stopped when called. It then runs
// an optional action, which may play further sounds into the same list. On destruction it sets
// *deleted, so a test can see when an owned hook is freed.
class CountingHook : public SoundFxCallback
{
public:
    explicit CountingHook(bool* deleted = nullptr) : deleted(deleted) {}
    ~CountingHook() override
    {
        if (deleted)
            *deleted = true;
    }

    void onSoundFxFinished(SoundFx& sound) override
    {
        ++calls;
        EXPECT_FALSE(sound.instance().isPlaying());
        if (action)
            action();
    }

    int calls = 0;
    std::function<void()> action;
    bool* deleted;
};

class SoundFxTest : public SoundTestRig
{
protected:
    void TearDown() override
    {
        // Records are dropped first, then every held source goes back to the pool.
        list.clear();
        for (ALuint source : held)
            system.sources().give(source);
    }

    // Leaves no free source, so every sound played afterwards stays silent.
    void holdAllSources()
    {
        while (std::optional<ALuint> source = system.sources().take())
            held.push_back(*source);
    }

    // One frame as the loop runs it: the sweep, later the sound system's update.
    void frame()
    {
        updateSoundFx(list);
        system.update();
    }

    SoundFxList list;
    std::vector<ALuint> held;
};
}

// The hook fires neither while the clip plays nor at the moment it stops, only in the next sweep.
// That sweep also removes the record, so later sweeps find nothing to call.
TEST_F(SoundFxTest, TheHookFiresOnceInTheFirstSweepAfterTheClipEnded)
{
    CountingHook hook;
    playSoundFx(group, list, "sound/sfx/click", &hook);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->instance().isPlaying());

    updateSoundFx(list);
    EXPECT_EQ(hook.calls, 0);
    EXPECT_EQ(list.size(), 1u);

    ASSERT_TRUE(eventually([&] { return !list[0]->instance().isPlaying(); }));
    EXPECT_EQ(hook.calls, 0);
    updateSoundFx(list);
    EXPECT_EQ(hook.calls, 1);
    EXPECT_TRUE(list.empty());
    updateSoundFx(list);
    EXPECT_EQ(hook.calls, 1);
}

// With no free source the first sound never plays, so the first sweep fires its hook at once. The
// sound that hook plays is kept through that same sweep and is only handled in the following
// frame.
TEST_F(SoundFxTest, ASoundPlayedByAHookSurvivesTheSweepThatPlayedIt)
{
    holdAllSources();
    CountingHook second;
    CountingHook first;
    first.action = [&] { playSoundFx(group, list, "sound/sfx/click", &second); };

    playSoundFx(group, list, "sound/sfx/click", &first);
    EXPECT_FALSE(list[0]->instance().isPlaying());
    frame();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0]->instance().isPlaying());

    frame();
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(list.empty());
}

// Only maxSources of the 40 sounds get a source. The silent rest have their hooks fired and
// records removed in the first frame.
TEST_F(SoundFxTest, SoundsBeyondTheFreeSourcesAreSweptWithTheirHooksNextFrame)
{
    std::vector<CountingHook> hooks(40);
    for (CountingHook& hook : hooks)
        playSoundFx(group, list, "sound/sfx/long", &hook);
    ASSERT_EQ(list.size(), 40u);

    frame();
    EXPECT_EQ(list.size(), SoundSystemAL::maxSources);
    for (std::size_t i = 0; i < hooks.size(); ++i)
        EXPECT_EQ(hooks[i].calls, i < SoundSystemAL::maxSources ? 0 : 1) << i;
    // Order is kept: the survivors are the first 32 played.
    for (const auto& record : list)
        EXPECT_TRUE(record->instance().isPlaying());
}

// An unknown name falls back to the default clip. The final true hands the hook to the record,
// which deletes it only when the sweep removes the record.
TEST_F(SoundFxTest, MissingNamesPlayTheDefaultAndOwnedHooksDieWithTheirRecord)
{
    bool deleted = false;
    playSoundFx(group, list, "sound/sfx/no_such_sound", new CountingHook(&deleted), true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->instance().sound().name().str(), "default");
    EXPECT_TRUE(list[0]->instance().isPlaying());

    ASSERT_TRUE(eventually([&] { return !list[0]->instance().isPlaying(); }));
    EXPECT_FALSE(deleted);
    updateSoundFx(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(deleted);
}

// watchEffectsGroup names one group and one flag. Only playing into that group sets the flag, and
// passing nullptr stops the watching.
TEST_F(SoundFxTest, OnlyTheWatchedEffectsGroupRaisesTheFlag)
{
    SoundThread effects(clock, SoundThread::Worker::None);
    bool started = false;

    playSoundFx(effects, list, "sound/sfx/click");
    EXPECT_FALSE(started) << "no effects group named yet";

    watchEffectsGroup(&effects, &started);
    playSoundFx(group, list, "sound/sfx/click");
    EXPECT_FALSE(started);
    playSoundFx(effects, list, "sound/sfx/click");
    EXPECT_TRUE(started);

    watchEffectsGroup(nullptr, nullptr);
    started = false;
    playSoundFx(effects, list, "sound/sfx/click");
    EXPECT_FALSE(started);
    // Records played into the local effects group are dropped before that group is destroyed.
    list.clear();
}
