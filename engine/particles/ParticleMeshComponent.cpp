/*
 * Scene component that owns one particle emitter and a dynamic triangle-list mesh. update moves
 * the spawn point to the owner node's world position, runs any pending presimulation in slices,
 * then steps the emitter. getWorldMatrix lets the component's modifiers refill the mesh from the
 * emitter and picks the transform, and drawItem draws that mesh.
 */
#include "engine/particles/ParticleMeshComponent.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGenerator.h"
#include "engine/particles/ParticleSystemReloader.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/MaterialInst.h"
#include "engine/render/MeshInst.h"
#include "engine/render/PlatformMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace ParticleMesh
{
namespace
{
// Presimulation steps are at most this long: a request of 0.25 s runs steps of 0.1, 0.1 and about
// 0.05.
const double presimSlice = 0.1;
// Longer than any particle lives: more would only cost start-up time (and 0.1 s steps never end once
// they no longer change a huge total).
const double maxPresim = 60.0;
}

Component::Component(std::unique_ptr<ParticleEmitter> emitter_, const boost::intrusive_ptr<MaterialInst>& material)
    : emitter(std::move(emitter_))
{
    boost::intrusive_ptr<Mesh> mesh(renderSystem->createDynamicMesh(Mesh::TriangleList));
    meshInst = createMeshInst(mesh, material);
}

// Only the base part is copied, so a clone holds no emitter, mesh or modifiers and reports no draw
// items.
Component::Component(const Component& source) : RenderableComponent(source)
{
}

Component::~Component()
{
    // The modifiers point into the emitter's parameters and functions: they go first.
    modifiers.clear();
    meshInst.reset();
    emitter.reset();
}

SceneNodeComponent* Component::clone() const
{
    return new Component(*this);
}

void Component::update(double seconds)
{
    RenderableComponent::update(seconds);
    if (!emitter)
        return;
    // Without an owner node the last spawn position stays in use.
    if (const SceneNode* node = getOwner())
        emitter->spawnPosition = node->getWorldPosition();
    if (pendingPresim)
    {
        for (double left = *pendingPresim; left > 0.0; left -= presimSlice)
            emitter->step(left > presimSlice ? presimSlice : left);
        // Cleared so the presimulated time runs only once, before the normal step.
        pendingPresim.reset();
    }
    emitter->step(seconds);
    // Live particles move with every step; the step that lets the last one go changes the picture too.
    const bool live = emitter->liveCount() > 0;
    if (live || hadLiveParticles)
        noteDrawnChange();
    hadLiveParticles = live;
}

void Component::requestPresim(double seconds)
{
    // Negative or non-finite requests are dropped, not clamped.
    if (!std::isfinite(seconds) || seconds < 0.0)
        return;
    // Requests before the next update add up and are capped: 40 s then 30 s leaves 60 s.
    pendingPresim = std::min(pendingPresim.value_or(0.0) + seconds, maxPresim);
}

const Math::Matrix44& Component::getWorldMatrix() const
{
    if (!emitter)
        return identityMatrix;
    DynamicMesh* mesh = meshInst->getMesh()->asDynamic();
    ModifierContext context;
    context.emitter = emitter.get();
    context.alpha = getAlpha();
    context.mesh = mesh;
    context.vertices = mesh->editVertices();
    context.indices = mesh->editIndices();
    // If either buffer cannot be edited the modifiers are skipped, yet both commits still run.
    if (context.vertices && context.indices)
    {
        for (const ModifierPtr& modifier : modifiers)
            modifier->apply(context);
    }
    mesh->commit();
    mesh->commitIndices();

    const SceneNode* node = getOwner();
    // World-emitting particles already hold world positions; otherwise the node's matrix places
    // them, and with no owner node identity is used.
    return emitter->worldEmitting || !node ? identityMatrix : node->getWorldMatrix();
}

void Component::drawItem(unsigned int)
{
    if (!emitter)
        return;
    Mesh* mesh = meshInst->getMesh();
    if (mesh->getPlatformMesh())
        mesh->getPlatformMesh()->draw(*mesh);
}

unsigned int Component::getItemCount() const
{
    return emitter ? 1 : 0;
}

MaterialInst* Component::getItemMaterial(unsigned int) const
{
    return meshInst ? meshInst->getMaterialInst() : nullptr;
}

const BoundingBox& Component::getBounds() const
{
    // Particles are not culled: every system shares one box.
    static const BoundingBox none{Math::Vector3(), Math::Vector3()};
    return none;
}

bool Component::isEmitting() const
{
    return emitter && emitter->generator && emitter->generator->enabled;
}

void Component::setEmitting(bool on)
{
    // No change means no notice, so switching on a generator that is already enabled does not
    // restart its cycle.
    if (!emitter || !emitter->generator || emitter->generator->enabled == on)
        return;
    emitter->generator->enabled = on;
    emitter->generator->enabledChanged(on);
}

bool Component::hasLiveParticles() const
{
    return emitter && emitter->liveCount() > 0;
}

void Component::setReloader(std::unique_ptr<ParticleSystemReloader> reloader_)
{
    reloader = std::move(reloader_);
}
}
