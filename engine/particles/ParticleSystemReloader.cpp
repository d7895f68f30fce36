/*
 * Swaps a particle component for a fresh load of its file when a change notice for that path
 * arrives.
 */
#include "engine/particles/ParticleSystemReloader.h"

#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneNode.h"

ParticleSystemReloader::ParticleSystemReloader(ParticleMesh::Component& component_, std::string path_)
    : component(component_), path(std::move(path_))
{
}

void ParticleSystemReloader::reloadFile(const std::string& changed)
{
    SceneNode* node = component.getOwner();
    // A finished component is skipped, so once it has been replaced it is never replaced again.
    if (changed != path || !node || component.isFinished())
        return;
    ParticleMesh::Component* replacement = loadParticleSystem(0.0, path);
    if (!replacement)
        return;
    node->addComponent(replacement);
    // Copied after the replacement joins the node, so a system that was switched off stays off
    // after the reload.
    replacement->setEmitting(component.isEmitting());
    component.setFinished(true);
}
