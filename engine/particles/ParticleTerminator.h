#pragma once

class ParticleEmitter;

// Decides which particles die; it runs first in every step.
class ParticleTerminator
{
public:
    ParticleTerminator() = default;
    ParticleTerminator(const ParticleTerminator&) = delete;
    ParticleTerminator& operator=(const ParticleTerminator&) = delete;
    virtual ~ParticleTerminator() = default;

    virtual void apply(ParticleEmitter& emitter, double dt) = 0;
};
