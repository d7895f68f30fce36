/*
 * Runs a one-burst particle effect as a component of its node. The target constructor attaches it
 * and starts emission, and each update switches emission off once particles appear. It finishes
 * when they have all died, and can also disable the node.
 */
#include "engine/scene/ParticlesStartStopFx.h"

#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneNode.h"

ParticlesStartStopFx::ParticlesStartStopFx(SceneNode* target, bool disableWhenDone)
    : target(target), disableWhenDone(disableWhenDone)
{
    target->addComponent(this);
    enableParticleEmitters(target, true);
}

ParticlesStartStopFx::ParticlesStartStopFx(bool disableWhenDone) : disableWhenDone(disableWhenDone)
{
}

void ParticlesStartStopFx::update(double)
{
    if (!target)
    {
        setFinished(true);
        return;
    }
    if (!areParticlesDead(target))
    {
        // Emission stops as soon as the first particles exist, so exactly one burst goes out.
        if (!seenParticles)
            enableParticleEmitters(target, false);
        seenParticles = true;
        return;
    }
    // Until particles have appeared, dead particles only mean the burst has not begun yet, so
    // finishing waits for them.
    if (!seenParticles)
        return;
    if (disableWhenDone)
        target->setEnabled(false);
    setFinished(true);
}

SceneNodeComponent* ParticlesStartStopFx::clone() const
{
    return new ParticlesStartStopFx(disableWhenDone);
}
