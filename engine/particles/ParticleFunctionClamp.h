#pragma once

#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"

#include <algorithm>

// max(min(x, upper), lower). Layout files carry no bounds, so blocks built from files clamp to 0.
class ParticleFunctionClamp : public ParticleFunction, public ParticleFunctionOutput<float>
{
public:
    ParticleFunctionClamp(ParticleFunctionOutput<float>& x, float lower, float upper)
        : x_(x), lower_(lower), upper_(upper)
    {
    }

    float value(const ParticleCursor& cursor) override { return std::max(std::min(x_.value(cursor), upper_), lower_); }

private:
    ParticleFunctionOutput<float>& x_;
    float lower_;
    float upper_;
};
