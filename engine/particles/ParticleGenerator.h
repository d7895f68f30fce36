#pragma once

class ParticleEmitter;

// Decides when and how many particles are born. While enabled is false the emitter does not ask
// it, so emission stops and the living particles die out.
class ParticleGenerator
{
public:
    ParticleGenerator() = default;
    ParticleGenerator(const ParticleGenerator&) = delete;
    ParticleGenerator& operator=(const ParticleGenerator&) = delete;
    virtual ~ParticleGenerator() = default;

    virtual void update(ParticleEmitter& emitter, double dt) = 0;
    // Told after enabled has been changed to the given value.
    virtual void enabledChanged(bool enabled) = 0;

    bool enabled = true;
};
