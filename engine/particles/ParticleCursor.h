#pragma once

class ParticleEmitter;

// Position of a walk over an emitter's live particles: the particle being processed (its slot),
// the slot before it in the live list (-1 at the head) and the slot at which the walk ends (-1:
// the end of the list). Every per-particle operation takes one.
struct ParticleCursor
{
    ParticleEmitter* emitter = nullptr;
    int current = -1;
    int previous = -1;
    int stop = -1;
};
