/*
 * Switches off the emitters below a node, then waits as one of the node's components until every
 * particle has died; after that it can disable the node, and it marks itself finished.
 */
#include "engine/scene/ParticlesStopFx.h"

#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneNode.h"

ParticlesStopFx::ParticlesStopFx(SceneNode* target, bool disableWhenDone)
    : target(target), disableWhenDone(disableWhenDone)
{
    target->addComponent(this);
    enableParticleEmitters(target, false);
}

ParticlesStopFx::ParticlesStopFx(bool disableWhenDone) : disableWhenDone(disableWhenDone)
{
}

void ParticlesStopFx::update(double)
{
    if (target)
    {
        // Living particles keep the component running for another frame.
        if (!areParticlesDead(target))
            return;
        if (disableWhenDone)
            target->setEnabled(false);
    }
    setFinished(true);
}

SceneNodeComponent* ParticlesStopFx::clone() const
{
    return new ParticlesStopFx(disableWhenDone);
}
