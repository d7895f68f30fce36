#include "engine/particles/ParticleTerminatorLess.h"

#include "engine/particles/ParticleCursor.h"
#include "engine/particles/ParticleEmitter.h"

void ParticleTerminatorLess::apply(ParticleEmitter& emitter, double)
{
    ParticleCursor cursor = emitter.first();
    while (cursor.current != -1)
    {
        const float v1 = v1_.value(cursor);
        const float v2 = v2_.value(cursor);
        // kill returns a cursor already on the next particle, so only a surviving particle moves
        // the cursor on.
        if (v1 < v2)
            cursor = emitter.kill(cursor);
        else
            emitter.advance(cursor);
    }
}
