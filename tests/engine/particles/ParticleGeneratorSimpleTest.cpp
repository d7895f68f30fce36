/*
 * Tests ParticleGeneratorSimple, which is built from phase, interval and burst-size distributions
 * and spawns bursts into a ParticleEmitter as update time accumulates. The table cases trace live
 * counts and leftover accumulated time for fixed distributions. They also check that the emitter's
 * capacity stays at 100. Counting distributions show when values are drawn: at construction, after
 * each burst, and when the generator is switched on again, but not when it is switched off.
 */
#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGeneratorSimple.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// 1, 2, 3, ... one per sample, so a test sees how often it was asked.
template <class T>
class CountingDistribution : public Distribution<T>
{
public:
    // Returns 1, 2, 3, ... converted to T, so each value read back tells how many draws have
    // happened.
    T sample() override { return static_cast<T>(++samples); }
    int samples = 0;
};

template <class T>
DistributionPtr<T> fixed(T value)
{
    // Wraps a DistributionFixed that returns the same value on every sample.
    return new DistributionFixed<T>(value);
}
}

TEST(ParticleGeneratorSimple, BurstsFollowTheDrawnIntervals)
{
    struct Case
    {
        const char* what;
        float phase;
        double interval;
        unsigned burst;
        std::vector<double> steps;
        unsigned live;
        double accumulated;
    };
    // Accumulated time starts at phase times interval. First case: 0.35 s passes three 0.1 s
    // intervals, leaving 0.05. Second: 0.05 + 0.04 + 0.02 = 0.11, so one burst of 2 with 0.01
    // left. Third: 0.5 * 0.1 = 0.05, plus 0.05 reaches 0.1, giving one burst and 0 left. Fourth:
    // the start value 0.000025 never grows. Fifth: same timing as the first, but with bursts of 0.
    const Case cases[] = {
        {"a long step catches up", 0.0f, 0.1, 1, {0.35}, 3, 0.05},
        {"short steps add up", 0.0f, 0.1, 2, {0.05, 0.04, 0.02}, 2, 0.01},
        {"the phase is time already counted", 0.5f, 0.1, 1, {0.05}, 1, 0.0},
        {"an interval below 0.0001 never spawns", 0.5f, 0.00005, 1, {1.0, 1.0}, 0, 0.000025},
        {"an empty burst spawns nothing", 0.0f, 0.1, 0, {0.35}, 0, 0.05},
    };
    for (const Case& c : cases)
    {
        ParticleEmitter emitter;
        ParticleGeneratorSimple generator(fixed(c.phase), fixed(c.interval), fixed(c.burst));
        for (double dt : c.steps)
            generator.update(emitter, dt);
        EXPECT_EQ(emitter.liveCount(), c.live) << c.what;
        EXPECT_NEAR(generator.accumulated, c.accumulated, 1e-9) << c.what;
        // Spawning, or spawning nothing, must not change the emitter's 100-slot pool.
        EXPECT_EQ(emitter.capacity(), 100u) << c.what;
    }
}

TEST(ParticleGeneratorSimple, DrawsIntervalBurstAndPhaseOnCreationAndWhenSwitchedOn)
{
    auto phase = new CountingDistribution<float>;
    auto interval = new CountingDistribution<double>;
    auto burst = new CountingDistribution<unsigned>;
    ParticleGeneratorSimple generator(phase, interval, burst);
    // The first draws give interval 1 and burst 1, and accumulated = phase 1 * interval 1.
    EXPECT_EQ(generator.interval, 1.0);
    EXPECT_EQ(generator.burstCount, 1u);
    EXPECT_EQ(generator.accumulated, 1.0);

    generator.enabledChanged(false);
    // Switching off draws nothing new.
    EXPECT_EQ(interval->samples, 1);

    generator.enabledChanged(true);
    EXPECT_EQ(generator.interval, 2.0);
    EXPECT_EQ(generator.burstCount, 2u);
    // Switching on redraws all three: interval 2, burst 2, accumulated 2 * 2 = 4.
    EXPECT_EQ(generator.accumulated, 4.0);
}

TEST(ParticleGeneratorSimple, EveryBurstDrawsTheNextIntervalAndSize)
{
    ParticleEmitter emitter;
    auto interval = new CountingDistribution<double>;
    auto burst = new CountingDistribution<unsigned>;
    ParticleGeneratorSimple generator(fixed(0.0f), interval, burst);
    // Intervals 1, 2, 3 with bursts 1, 2, 3: after 3.5 s the first two bursts have gone out.
    generator.update(emitter, 3.5);
    EXPECT_EQ(emitter.liveCount(), 3u);
    EXPECT_EQ(generator.interval, 3.0);
    EXPECT_EQ(generator.burstCount, 3u);
    EXPECT_NEAR(generator.accumulated, 0.5, 1e-12);
}
