#pragma once

#include "engine/particles/ParticleFunctionOutput.h"
#include "engine/particles/ParticleParameter.h"
#include "platform/math/Vector3.h"

#include <vector>

class ParticleEmitter;

// Where the emitter stood when each particle was born. It has no storage side, so no modifier can
// change it.
class ParticleParameterSpawnGlobalPosition : public ParticleParameter, public ParticleFunctionOutput<Math::Vector3>
{
public:
    explicit ParticleParameterSpawnGlobalPosition(const ParticleEmitter& emitter) : emitter_(emitter) {}

    void initialiseBorn(const ParticleCursor& range) override;
    void resize(std::size_t slots) override { storage.resize(slots); }
    Math::Vector3 value(const ParticleCursor& cursor) override;

    std::vector<Math::Vector3> storage;

private:
    const ParticleEmitter& emitter_;
};
