#pragma once

#include "engine/particles/ParticleCursor.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <memory>
#include <vector>

class ParticleFunction;
class ParticleGenerator;
class ParticleModifier;
class ParticleParameter;
class ParticleTerminator;

// A running particle system: a pool of slots with one storage array per parameter, and the
// generator, modifiers and terminator that act on it. Live and free slots are chained through
// plain integer links, so births, deaths and walks allocate nothing except when the pool grows
// (by about a third, and it never shrinks). New particles go to the front of the live list, so a
// walk visits the newest particle first.
class ParticleEmitter
{
public:
    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    virtual ~ParticleEmitter();

    // One simulation step: the terminator, then the generator (while enabled), then every enabled
    // modifier in list order. Particles born in a step are modified in that step; a particle that
    // reaches its end is removed at the start of the next one.
    void step(double dt);

    // The live particles one system may have: as many quads as one mesh indexes with 16-bit indices.
    static constexpr unsigned int maxLiveParticles = 16384;

    // Takes count free slots (growing the pool first when live + count reaches the capacity),
    // puts them at the front of the live list and lets every parameter set their birth values. A
    // burst that would pass maxLiveParticles takes only the places left.
    void spawn(unsigned int count);
    // Removes the cursor's particle; answers a cursor on the particle that followed it.
    ParticleCursor kill(const ParticleCursor& cursor);

    // A cursor on the newest live particle (current -1 when there is none).
    ParticleCursor first();
    // Moves the cursor to the next live particle (current -1 after the last).
    void advance(ParticleCursor& cursor) const
    {
        cursor.previous = cursor.current;
        cursor.current = next[static_cast<std::size_t>(cursor.current)];
    }

    std::size_t capacity() const { return next.size(); }
    int liveHead() const { return liveHead_; }
    unsigned int liveCount() const { return liveCount_; }

    // Initialised in list order when particles are born.
    std::vector<std::unique_ptr<ParticleParameter>> parameters;
    std::unique_ptr<ParticleGenerator> generator;
    std::vector<std::unique_ptr<ParticleModifier>> modifiers;
    // Owned here only so that they live as long as the parameters and modifiers that use them.
    std::vector<std::unique_ptr<ParticleFunction>> functions;
    std::unique_ptr<ParticleTerminator> terminator;

    // Particles live in world space (the mesh draws them without the node's transform).
    bool worldEmitting = true;
    // Where new particles start; the owner sets it before stepping.
    Math::Vector3 spawnPosition;

private:
    void grow(unsigned int count);

    std::vector<int> next;
    int liveHead_ = -1;
    int freeHead = 0;
    unsigned int liveCount_ = 0;
};
