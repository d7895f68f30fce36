#pragma once

#include "engine/particles/InterpTrack.h"
#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "platform/math/Vector3.h"

// A track evaluated at the input value; the function keeps its own copy of the track.
class ParticleFunctionInterpTrack : public ParticleFunction, public ParticleFunctionOutput<float>
{
public:
    ParticleFunctionInterpTrack(ParticleFunctionOutput<float>& x, InterpTrack track) : x_(x), track_(std::move(track)) {}

    float value(const ParticleCursor& cursor) override { return track_.evaluate(x_.value(cursor)); }

private:
    ParticleFunctionOutput<float>& x_;
    InterpTrack track_;
};

// Three tracks evaluated at the input value; the input is evaluated once per component.
class ParticleFunctionInterpTrack3 : public ParticleFunction, public ParticleFunctionOutput<Math::Vector3>
{
public:
    ParticleFunctionInterpTrack3(ParticleFunctionOutput<float>& x, InterpTrack trackX, InterpTrack trackY,
                                 InterpTrack trackZ)
        : x_(x), trackX_(std::move(trackX)), trackY_(std::move(trackY)), trackZ_(std::move(trackZ))
    {
    }

    Math::Vector3 value(const ParticleCursor& cursor) override
    {
        const float x = trackX_.evaluate(x_.value(cursor));
        const float y = trackY_.evaluate(x_.value(cursor));
        const float z = trackZ_.evaluate(x_.value(cursor));
        return {x, y, z};
    }

private:
    ParticleFunctionOutput<float>& x_;
    InterpTrack trackX_;
    InterpTrack trackY_;
    InterpTrack trackZ_;
};
