#pragma once

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleTerminator.h"

// Kills every particle whose v1 is less than its v2 (typically life < age). A comparison with NaN
// kills nothing.
class ParticleTerminatorLess : public ParticleTerminator
{
public:
    ParticleTerminatorLess(ParticleFunctionOutput<float>& v1, ParticleFunctionOutput<float>& v2) : v1_(v1), v2_(v2)
    {
    }

    void apply(ParticleEmitter& emitter, double dt) override;

private:
    ParticleFunctionOutput<float>& v1_;
    ParticleFunctionOutput<float>& v2_;
};
