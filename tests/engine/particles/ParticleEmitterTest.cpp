/*
 * Drives ParticleEmitter directly, without layouts. The tests cover its slot pool with live and
 * free lists, how it grows, the cap on live particles, per-particle and per-burst parameter
 * sampling, and the order in which step calls its parts. Live particles form a linked list walked
 * with first and advance, newest at the head; kill returns the cursor to continue from. Small
 * counting and journalling subclasses record how often and in what order the emitter calls
 * distributions, the generator, the modifiers and the terminator.
 */
#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleModifier.h"
#include "engine/particles/ParticleParameterTypedSimple.h"
#include "engine/particles/ParticleTerminator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Walks the live list from the head; a current of -1 ends it.
std::vector<int> liveSlots(ParticleEmitter& emitter)
{
    std::vector<int> slots;
    for (ParticleCursor cursor = emitter.first(); cursor.current != -1; emitter.advance(cursor))
        slots.push_back(cursor.current);
    return slots;
}

// 1, 2, 3, ... one per sample, so a test sees how often and in which order it was asked.
template <class T>
class CountingDistribution : public Distribution<T>
{
public:
    // Pre-increment makes the first sample 1, so a 0 in storage marks a slot that was never
    // sampled.
    T sample() override { return static_cast<T>(++samples); }
    int samples = 0;
};

// Writes its name into a shared journal whenever the emitter calls it.
class JournalGenerator : public ParticleGenerator
{
public:
    // Keeps a reference to the test's journal string, which must outlive the emitter that owns
    // this generator.
    explicit JournalGenerator(std::string& journal) : journal(journal) {}
    void update(ParticleEmitter&, double) override { journal += "generator "; }
    void enabledChanged(bool) override {}
    std::string& journal;
};

class JournalModifier : public ParticleModifier
{
public:
    JournalModifier(std::string& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void apply(ParticleEmitter&, double) override { journal += name + " "; }
    std::string& journal;
    std::string name;
};

class JournalTerminator : public ParticleTerminator
{
public:
    explicit JournalTerminator(std::string& journal) : journal(journal) {}
    void apply(ParticleEmitter&, double) override { journal += "terminator "; }
    std::string& journal;
};
}

TEST(ParticleEmitter, NewParticlesGoToTheFrontOfTheLiveList)
{
    ParticleEmitter emitter;
    // Three spawns into an empty pool take slots 0, 1 and 2 in turn, each pushed on the front, so
    // the list reads 2, 1, 0.
    emitter.spawn(3);
    EXPECT_EQ(emitter.liveHead(), 2);
    EXPECT_EQ(emitter.liveCount(), 3u);
    EXPECT_EQ(liveSlots(emitter), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(emitter.capacity(), 100u);
}

TEST(ParticleEmitter, PoolGrowsByAThirdWhenASpawnWouldFillIt)
{
    struct Case
    {
        std::vector<unsigned> spawns;
        std::size_t capacity;
    };
    // Growth gives 1 + floor(1.33 * (capacity + spawn)): {60, 40} reaches 100 on the second spawn,
    // giving 1 + floor(1.33 * 140) = 187, and {100, 167} fills 267 exactly, giving 1 + floor(1.33
    // * 434) = 578.
    const Case cases[] = {
        {{99}, 100},
        // Reaching the capacity exactly already grows it: 1 + floor(1.33 * (100 + 100)).
        {{100}, 267},
        {{60, 40}, 187},
        {{100, 167}, 578},
    };
    for (const Case& c : cases)
    {
        ParticleEmitter emitter;
        unsigned total = 0;
        for (unsigned n : c.spawns)
        {
            emitter.spawn(n);
            total += n;
        }
        EXPECT_EQ(emitter.capacity(), c.capacity) << c.spawns.size() << " spawns, first " << c.spawns[0];
        EXPECT_EQ(emitter.liveCount(), total);
        EXPECT_EQ(liveSlots(emitter).size(), total);
    }
}

TEST(ParticleEmitter, LiveParticlesStayWithinWhatOneMeshCanIndex)
{
    // Bursts of a file without limits: the last one takes only the places left, later ones none.
    ParticleEmitter emitter;
    // Five bursts of 10000 ask for 50000; the live count stops at maxLiveParticles, and capacity
    // stays under 30000.
    for (int i = 0; i < 5; ++i)
        emitter.spawn(10000);
    EXPECT_EQ(emitter.liveCount(), ParticleEmitter::maxLiveParticles);
    EXPECT_EQ(liveSlots(emitter).size(), ParticleEmitter::maxLiveParticles);
    EXPECT_LT(emitter.capacity(), 30000u) << "the pool did not grow for the refused places";

    // A dead particle frees one place again.
    emitter.kill(emitter.first());
    emitter.spawn(3);
    EXPECT_EQ(emitter.liveCount(), ParticleEmitter::maxLiveParticles);
}

TEST(ParticleEmitter, GrownSlotsAreTakenBeforeTheOldFreeOnes)
{
    ParticleEmitter emitter;
    emitter.spawn(100);
    // The new slots 100 .. 266 were chained in front of the old free list (slot 0 onwards).
    EXPECT_EQ(emitter.liveHead(), 199);
    // 67 more use up the new slots 200 .. 266, so the next spawn falls back to slot 0.
    emitter.spawn(67);
    EXPECT_EQ(emitter.liveHead(), 266);
    emitter.spawn(1);
    EXPECT_EQ(emitter.liveHead(), 0);
}

TEST(ParticleEmitter, KilledSlotsAreReusedFirst)
{
    ParticleEmitter emitter;
    emitter.spawn(3);
    ParticleCursor cursor = emitter.first();
    emitter.advance(cursor);
    ASSERT_EQ(cursor.current, 1);
    // kill unlinks slot 1 from between 2 and 0 and returns a cursor on its successor, with
    // previous still 2, so a loop can go on without advancing.
    const ParticleCursor after = emitter.kill(cursor);
    EXPECT_EQ(after.current, 0);
    EXPECT_EQ(after.previous, 2);
    EXPECT_EQ(liveSlots(emitter), (std::vector<int>{2, 0}));

    // Killing the head moves the head.
    emitter.kill(emitter.first());
    EXPECT_EQ(liveSlots(emitter), (std::vector<int>{0}));
    EXPECT_EQ(emitter.liveCount(), 1u);

    // Freed slots are reused last in, first out: slot 2, killed last, is taken first and slot 1
    // next, each put at the front, giving 1, 2, 0.
    emitter.spawn(2);
    EXPECT_EQ(liveSlots(emitter), (std::vector<int>{1, 2, 0}));
}

TEST(ParticleEmitter, ParametersSampleOncePerParticleOrOncePerBurst)
{
    ParticleEmitter emitter;
    // The parameters receive raw pointers to these distributions; the test keeps its own pointers
    // to read the sample counts.
    auto perParticle = new CountingDistribution<float>;
    auto perBurst = new CountingDistribution<float>;
    // The second constructor argument picks one sample per burst (true) or one per particle
    // (false), as the checks below show.
    auto& single = static_cast<ParticleParameterTypedSimple<float>&>(*emitter.parameters.emplace_back(
        std::make_unique<ParticleParameterTypedSimple<float>>(perParticle, false)));
    auto& shared = static_cast<ParticleParameterTypedSimple<float>&>(*emitter.parameters.emplace_back(
        std::make_unique<ParticleParameterTypedSimple<float>>(perBurst, true)));
    // Storage is sized here by hand to the current capacity of 100; later growth keeps it in step.
    for (auto& parameter : emitter.parameters)
        parameter->resize(emitter.capacity());

    emitter.spawn(3);
    // Newest first: the head (slot 2) gets the first sample.
    EXPECT_EQ(single.storage[2], 1.0f);
    EXPECT_EQ(single.storage[1], 2.0f);
    EXPECT_EQ(single.storage[0], 3.0f);
    EXPECT_EQ(shared.storage[2], 1.0f);
    EXPECT_EQ(shared.storage[0], 1.0f);
    // Slot 3 was never spawned, so it still holds the zero from resize.
    EXPECT_EQ(single.storage[3], 0.0f);

    // A shared value is drawn even for an empty burst, so the random sequence does not depend on it.
    emitter.spawn(0);
    EXPECT_EQ(perParticle->samples, 3);
    EXPECT_EQ(perBurst->samples, 2);

    // Growth keeps the old values and adds zeros.
    emitter.spawn(100);
    ASSERT_EQ(emitter.capacity(), 267u);
    EXPECT_EQ(single.storage.size(), 267u);
    EXPECT_EQ(shared.storage.size(), 267u);
    EXPECT_EQ(single.storage[2], 1.0f);
    EXPECT_EQ(shared.storage[199], 3.0f);
    EXPECT_EQ(single.storage[200], 0.0f);
}

// Each part appends its name, so the journal shows the call order within one step.
TEST(ParticleEmitter, StepRunsTerminatorThenGeneratorThenEnabledModifiers)
{
    std::string journal;
    ParticleEmitter emitter;
    emitter.modifiers.push_back(std::make_unique<JournalModifier>(journal, "first"));
    emitter.modifiers.push_back(std::make_unique<JournalModifier>(journal, "second"));
    emitter.terminator = std::make_unique<JournalTerminator>(journal);
    emitter.generator = std::make_unique<JournalGenerator>(journal);

    emitter.step(0.1);
    EXPECT_EQ(journal, "terminator generator first second ");

    journal.clear();
    // Disabling the generator and the first modifier skips both; the terminator still runs.
    emitter.generator->enabled = false;
    emitter.modifiers[0]->enabled = false;
    emitter.step(0.1);
    EXPECT_EQ(journal, "terminator second ");
}
