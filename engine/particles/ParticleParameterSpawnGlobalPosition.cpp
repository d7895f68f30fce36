#include "engine/particles/ParticleParameterSpawnGlobalPosition.h"

#include "engine/particles/ParticleCursor.h"
#include "engine/particles/ParticleEmitter.h"

// Each particle born in the range copies the emitter's current spawnPosition, so later moves of
// the emitter leave it unchanged.
void ParticleParameterSpawnGlobalPosition::initialiseBorn(const ParticleCursor& range)
{
    for (ParticleCursor cursor = range; cursor.current != cursor.stop; cursor.emitter->advance(cursor))
        storage[cursor.current] = emitter_.spawnPosition;
}

Math::Vector3 ParticleParameterSpawnGlobalPosition::value(const ParticleCursor& cursor)
{
    return storage[cursor.current];
}
