/*
 * Time from each update is added to a counter; whenever it reaches the current interval, one burst
 * is spawned and the next interval and size are drawn. Construction and switching on share
 * restart.
 */
#include "engine/particles/ParticleGeneratorSimple.h"

#include "engine/particles/ParticleEmitter.h"

#include <algorithm>

ParticleGeneratorSimple::ParticleGeneratorSimple(DistributionPtr<float> phaseDistribution_,
                                                 DistributionPtr<double> intervalDistribution_,
                                                 DistributionPtr<unsigned int> burstDistribution_)
    : phaseDistribution(std::move(phaseDistribution_)), intervalDistribution(std::move(intervalDistribution_)),
      burstDistribution(std::move(burstDistribution_))
{
    restart();
}

void ParticleGeneratorSimple::restart()
{
    interval = intervalDistribution->sample();
    burstCount = drawBurstCount();
    // Example: an interval of 2 s and a phase of 0.25 put 0.5 s on the counter, so the first burst
    // comes 1.5 s later.
    accumulated = phaseDistribution->sample() * interval;
}

unsigned int ParticleGeneratorSimple::drawBurstCount() const
{
    return std::min(burstDistribution->sample(), maxBurstSize);
}

void ParticleGeneratorSimple::enabledChanged(bool on)
{
    if (on)
        restart();
}

void ParticleGeneratorSimple::update(ParticleEmitter& emitter, double dt)
{
    // Returning before adding dt freezes the counter until restart draws a new interval.
    if (interval < minimumInterval)
        return;
    accumulated += dt;
    if (accumulated < interval)
        return;
    // A long step catches up with every burst that fell into it.
    do
    {
        // Subtracting keeps leftovers: at 0.5 s intervals, 1.2 s counted fires two bursts and
        // carries 0.2 s over.
        accumulated -= interval;
        emitter.spawn(burstCount);
        interval = intervalDistribution->sample();
        burstCount = drawBurstCount();
    } while (interval >= minimumInterval && interval <= accumulated);
}
