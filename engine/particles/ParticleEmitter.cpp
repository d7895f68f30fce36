/*
 * Keeps particles in fixed slots that are threaded onto two singly linked lists, live and free,
 * through one next array whose size is the pool capacity. Parameters hold per-slot values sized to
 * match. step runs the terminator, then the generator, then the enabled modifiers. spawn pushes
 * slots onto the head of the live list, and kill unlinks the cursor's slot and returns a cursor at
 * the slot after it.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/particles/ParticleFunction.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleModifier.h"
#include "engine/particles/ParticleParameter.h"
#include "engine/particles/ParticleTerminator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
constexpr std::size_t initialCapacity = 100;
// 1.33 as the single-precision number it was tuned with, applied in double precision.
constexpr double growthFactor = static_cast<double>(1.33f);
}

ParticleEmitter::ParticleEmitter() : next(initialCapacity)
{
    // Links each slot i to i+1 and ends the chain at -1, so the 100 slots are chained in order.
    std::iota(next.begin(), next.end(), 1);
    next.back() = -1;
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::step(double dt)
{
    if (terminator)
        terminator->apply(*this, dt);
    if (generator && generator->enabled)
        generator->update(*this, dt);
    for (const auto& modifier : modifiers)
        if (modifier->enabled)
            modifier->apply(*this, dt);
}

void ParticleEmitter::grow(unsigned int count)
{
    const std::size_t oldCapacity = next.size();
    // With 100 slots and a count of 10, this gives 1 + floor(1.33 × 110) = 147 slots.
    const auto newCapacity =
        1 + static_cast<std::size_t>(std::floor(growthFactor * static_cast<double>(count + oldCapacity)));
    next.resize(newCapacity);
    // The new slots go in front of the old free list, lowest first.
    for (std::size_t slot = oldCapacity; slot + 1 < newCapacity; ++slot)
        next[slot] = static_cast<int>(slot + 1);
    next.back() = freeHead;
    freeHead = static_cast<int>(oldCapacity);
    for (const auto& parameter : parameters)
        parameter->resize(newCapacity);
}

void ParticleEmitter::spawn(unsigned int count)
{
    // count is cut so the live particles never pass maxLiveParticles; the inner min keeps the
    // difference from going below zero if the live count is already above the limit.
    count = std::min(count, maxLiveParticles - std::min(liveCount_, maxLiveParticles));
    // The pool grows when the live particles plus the new ones would fill every slot, so at least
    // one slot stays free.
    if (static_cast<std::size_t>(liveCount_) + count >= next.size())
        grow(count);
    const int oldHead = liveHead_;
    for (unsigned int i = 0; i < count; ++i)
    {
        const int slot = freeHead;
        freeHead = next[static_cast<std::size_t>(slot)];
        next[static_cast<std::size_t>(slot)] = liveHead_;
        liveHead_ = slot;
        ++liveCount_;
    }
    // The newborns are the slots from the new head up to the old head, which is where the cursor's
    // stop is set.
    const ParticleCursor born{this, liveHead_, -1, oldHead};
    for (const auto& parameter : parameters)
        parameter->initialiseBorn(born);
}

ParticleCursor ParticleEmitter::kill(const ParticleCursor& cursor)
{
    const auto slot = static_cast<std::size_t>(cursor.current);
    const int following = next[slot];
    if (cursor.previous == -1)
        liveHead_ = following;
    else
        next[static_cast<std::size_t>(cursor.previous)] = following;
    next[slot] = freeHead;
    freeHead = cursor.current;
    --liveCount_;
    // The returned cursor keeps previous, because the slot before the removed one now comes
    // directly before the following particle.
    return {this, following, cursor.previous, cursor.stop};
}

ParticleCursor ParticleEmitter::first()
{
    return {this, liveHead_, -1, -1};
}
