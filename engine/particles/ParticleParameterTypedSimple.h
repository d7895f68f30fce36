#pragma once

#include "engine/particles/Distribution.h"
#include "engine/particles/ParticleCursor.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleParameter.h"
#include "engine/particles/ParticleStorageTyped.h"

#include <vector>

// A parameter born from a distribution: sampled once per particle, or once per burst when
// burstCollective is set (so a whole burst shares one value). Modifiers rewrite it through its
// storage side; consumers read it through its output side.
template <class T>
class ParticleParameterTypedSimple : public ParticleParameterTyped<T>,
                                     public ParticleFunctionOutput<T>,
                                     public ParticleStorageTyped<T>
{
public:
    ParticleParameterTypedSimple(DistributionPtr<T> distribution_, bool burstCollective_)
        : distribution(std::move(distribution_)), burstCollective(burstCollective_)
    {
    }

    void initialiseBorn(const ParticleCursor& range) override
    {
        ParticleCursor cursor = range;
        if (burstCollective)
        {
            // Drawn even for an empty range: the generator's sequence must not depend on it.
            const T shared = distribution->sample();
            for (; cursor.current != cursor.stop; cursor.emitter->advance(cursor))
                storage[cursor.current] = shared;
            return;
        }
        for (; cursor.current != cursor.stop; cursor.emitter->advance(cursor))
            storage[cursor.current] = distribution->sample();
    }

    void resize(std::size_t slots) override { storage.resize(slots, T()); }

    T value(const ParticleCursor& cursor) override { return storage[cursor.current]; }
    void set(const ParticleCursor& cursor, const T& value) override { storage[cursor.current] = value; }

    std::vector<T> storage;
    DistributionPtr<T> distribution;
    bool burstCollective;
};
