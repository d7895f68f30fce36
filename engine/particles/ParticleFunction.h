#pragma once

// Base of the run-time objects built from function blocks; the emitter owns them through this
// base so that they live as long as the values they serve.
class ParticleFunction
{
public:
    ParticleFunction() = default;
    ParticleFunction(const ParticleFunction&) = delete;
    ParticleFunction& operator=(const ParticleFunction&) = delete;
    virtual ~ParticleFunction() = default;
};
