/*
 * Each modifier computes its step term once, then walks the live particles from the emitter's
 * first cursor until the current slot is -1, writing through its target storage.
 */
#include "engine/particles/ParticleModifiers.h"

#include "engine/particles/ParticleCursor.h"
#include "engine/particles/ParticleEmitter.h"

void ParticleModifierLinearAddition::apply(ParticleEmitter& emitter, double dt)
{
    // With speed 2 and dt 0.25, every particle's value grows by 0.5.
    const float step = speed * static_cast<float>(dt);
    for (ParticleCursor cursor = emitter.first(); cursor.current != -1; emitter.advance(cursor))
        target_.set(cursor, value_.value(cursor) + step);
}

void ParticleModifierVelocityMove::apply(ParticleEmitter& emitter, double dt)
{
    const float seconds = static_cast<float>(dt);
    for (ParticleCursor cursor = emitter.first(); cursor.current != -1; emitter.advance(cursor))
    {
        // Position and velocity are both read before the write, so the target may be the position
        // storage itself.
        const Math::Vector3 position = position_.value(cursor);
        const Math::Vector3 velocity = velocity_.value(cursor);
        target_.set(cursor, position + velocity * seconds);
    }
}

void ParticleModifierGravity::apply(ParticleEmitter& emitter, double dt)
{
    const Math::Vector3 step = gravity * static_cast<float>(dt);
    for (ParticleCursor cursor = emitter.first(); cursor.current != -1; emitter.advance(cursor))
        target_.set(cursor, velocity_.value(cursor) + step);
}
