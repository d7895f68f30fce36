#pragma once

#include "engine/particles/BlockEditable.h"
#include "engine/particles/Distribution.h"

// Bursts of particles at intervals: each interval (seconds) and burst size is drawn anew; the
// phase, a fraction of the first interval, delays the first burst.
class BlockGeneratorSimple : public BlockGenerator
{
public:
    static constexpr const wchar_t* typeName = L"Generator";

    BlockGeneratorSimple()
        : BlockGenerator(typeName), phaseDistribution(new DistributionFixed<float>(0.0f)),
          intervalDistribution(new DistributionFixed<double>(0.1)),
          burstDistribution(new DistributionFixed<unsigned int>(1))
    {
    }

    // Adds "phase_distribution" (optional on reading: absent means fixed 0), "time_distribution"
    // and "burst_distribution".
    void save(TiXmlElement* element) const override;
    void load(const TiXmlElement* element) override;
    void createRuntime(ParticleCompileContext& context) const override;

    DistributionPtr<float> phaseDistribution;
    DistributionPtr<double> intervalDistribution;
    DistributionPtr<unsigned int> burstDistribution;
};
