/*
 * Combines three float sources into one vector source per particle; it holds only references, so
 * the three sources must outlive it.
 */
#pragma once

#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "platform/math/Vector3.h"

// Builds a vector from three floats, evaluated x, y, z.
class ParticleFunctionJoin : public ParticleFunction, public ParticleFunctionOutput<Math::Vector3>
{
public:
    ParticleFunctionJoin(ParticleFunctionOutput<float>& x, ParticleFunctionOutput<float>& y,
                         ParticleFunctionOutput<float>& z)
        : x_(x), y_(y), z_(z)
    {
    }

    Math::Vector3 value(const ParticleCursor& cursor) override
    {
        // Each input is pulled once per call, so a random source gives a new sample per component
        // and per particle.
        const float x = x_.value(cursor);
        const float y = y_.value(cursor);
        const float z = z_.value(cursor);
        return {x, y, z};
    }

private:
    ParticleFunctionOutput<float>& x_;
    ParticleFunctionOutput<float>& y_;
    ParticleFunctionOutput<float>& z_;
};
