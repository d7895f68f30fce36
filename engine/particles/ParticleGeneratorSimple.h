#pragma once

#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleGenerator.h"

// Bursts at intervals: after each burst the next interval (seconds) and burst size are drawn. The
// phase, a fraction of the first interval, is time already counted towards the first burst. An
// interval below 0.0001 s switches births off and freezes the counted time. A burst size above
// maxBurstSize counts as maxBurstSize, so a layout file cannot ask for an unbounded allocation.
class ParticleGeneratorSimple : public ParticleGenerator
{
public:
    static constexpr unsigned int maxBurstSize = 10000;

    // Draws the first interval, burst size and phase, in that order.
    ParticleGeneratorSimple(DistributionPtr<float> phaseDistribution, DistributionPtr<double> intervalDistribution,
                            DistributionPtr<unsigned int> burstDistribution);

    void update(ParticleEmitter& emitter, double dt) override;
    // Switching on starts a new cycle (new interval, burst size and phase); switching off keeps all.
    void enabledChanged(bool enabled) override;

    DistributionPtr<float> phaseDistribution;
    DistributionPtr<double> intervalDistribution;
    DistributionPtr<unsigned int> burstDistribution;
    double interval = 0.0;
    double accumulated = 0.0;
    unsigned int burstCount = 0;

private:
    static constexpr double minimumInterval = 0.0001;

    void restart();
    unsigned int drawBurstCount() const;
};
