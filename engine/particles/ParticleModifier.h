#pragma once

class ParticleEmitter;

// Changes one parameter of every live particle each step.
class ParticleModifier
{
public:
    ParticleModifier() = default;
    ParticleModifier(const ParticleModifier&) = delete;
    ParticleModifier& operator=(const ParticleModifier&) = delete;
    virtual ~ParticleModifier() = default;

    virtual void apply(ParticleEmitter& emitter, double dt) = 0;

    bool enabled = true;
};
