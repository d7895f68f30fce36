#pragma once

#include <cstddef>

struct ParticleCursor;

// A per-particle value with one entry per pool slot, set when particles are born.
class ParticleParameter
{
public:
    ParticleParameter() = default;
    ParticleParameter(const ParticleParameter&) = delete;
    ParticleParameter& operator=(const ParticleParameter&) = delete;
    virtual ~ParticleParameter() = default;

    // Gives the particles from the cursor's current slot up to (not including) its stop slot their
    // birth values, in list order.
    virtual void initialiseBorn(const ParticleCursor& range) = 0;
    // Follows the pool's capacity; new entries are zero.
    virtual void resize(std::size_t slots) = 0;
};

// A parameter whose values are of type T.
template <class T>
class ParticleParameterTyped : public ParticleParameter
{
};
