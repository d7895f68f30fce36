#pragma once

struct ParticleCursor;

// Where a modifier writes its result: the per-particle entry of a parameter.
template <class T>
class ParticleStorageTyped
{
public:
    virtual ~ParticleStorageTyped() = default;
    virtual void set(const ParticleCursor& cursor, const T& value) = 0;
};
