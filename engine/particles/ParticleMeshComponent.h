#pragma once

#include "engine/particles/ParticleMeshModifier.h"
#include "engine/scene/RenderableComponent.h"
#include "platform/math/Matrix44.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <optional>
#include <vector>

class MaterialInst;
class MeshInst;
class ParticleEmitter;
class ParticleSystemReloader;

namespace ParticleMesh
{
// The scene-node component of a particle system: owns the emitter, steps it every frame and draws
// its live particles as one dynamic mesh that its modifier chain rewrites each time it is drawn. A
// world-space system draws with the identity, so its particles stay where they were born when the
// node moves; a local one draws with the node's world matrix.
class Component : public RenderableComponent
{
public:
    // Takes the emitter; the mesh is made by the render system and drawn with the material instance.
    Component(std::unique_ptr<ParticleEmitter> emitter, const boost::intrusive_ptr<MaterialInst>& material);
    ~Component() override;

    // Runs the pending presimulation in steps of at most 0.1 s, then one step of the frame time, with
    // new particles born at the node's world position.
    void update(double seconds) override;
    // A copy of the drawing flags only (visible, alpha): it has no system, is never stepped and draws
    // nothing, so copying a node tree that holds particles is always safe.
    SceneNodeComponent* clone() const override;

    // Rebuilds the mesh from the live particles before answering.
    const Math::Matrix44& getWorldMatrix() const override;
    void drawItem(unsigned int item) override;
    unsigned int getItemCount() const override;
    MaterialInst* getItemMaterial(unsigned int item) const override;
    const BoundingBox& getBounds() const override;

    // Extra simulation time run at the next update; requests made before it add up to at most a minute.
    // A negative or non-finite request is ignored.
    void requestPresim(double seconds);
    const std::optional<double>& getPendingPresim() const { return pendingPresim; }

    // Null in a copy.
    ParticleEmitter* getEmitter() const { return emitter.get(); }
    MeshInst* getMeshInst() const { return meshInst.get(); }
    std::vector<ModifierPtr>& getModifiers() { return modifiers; }

    // Whether new particles are born; switching it on draws a new interval, burst and phase.
    bool isEmitting() const;
    void setEmitting(bool on);
    bool hasLiveParticles() const;

    // The component keeps the object that would replace it when its file changes.
    void setReloader(std::unique_ptr<ParticleSystemReloader> reloader);
    ParticleSystemReloader* getReloader() const { return reloader.get(); }

private:
    Component(const Component& source);

    std::unique_ptr<ParticleEmitter> emitter;
    boost::intrusive_ptr<MeshInst> meshInst;
    std::vector<ModifierPtr> modifiers;
    Math::Matrix44 identityMatrix = Math::Matrix44::identity();
    std::optional<double> pendingPresim;
    // Whether the last step left particles alive.
    bool hadLiveParticles = false;
    std::unique_ptr<ParticleSystemReloader> reloader;
};
}
