/*
 * Loading a system reads the file, parses it, checks the layout and compiles it, turning each
 * failure or exception into null. The other functions walk a node tree recursively, testing a
 * node's own components before its children's, and act on each component whose dynamic type is a
 * particle component.
 */
#include "engine/particles/ParticleServices.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/CompileParticleSystem.h"
#include "engine/particles/ParticleLayout.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleSystemReloader.h"
#include "engine/scene/SceneNode.h"

#include <tinyxml.h>

#include <exception>
#include <memory>

namespace
{
// Null for any other component type, which the walkers skip.
ParticleMesh::Component* asParticles(SceneNodeComponent* component)
{
    return dynamic_cast<ParticleMesh::Component*>(component);
}

// True when the test holds for some particle component of the subtree; stops at the first.
template <class Test>
bool anyParticles(SceneNode* node, Test test)
{
    // A null node holds no particles, so the test cannot hold.
    if (!node)
        return false;
    for (SceneNodeComponent* component : node->getComponents())
        if (ParticleMesh::Component* particles = asParticles(component))
            if (test(*particles))
                return true;
    for (SceneNode* child : node->getChildren())
        if (anyParticles(child, test))
            return true;
    return false;
}

// Null for a missing file, a failed parse or a failed layout check. Exceptions thrown inside these
// steps reach the caller, which catches them.
std::unique_ptr<ParticleMesh::Component> readParticleSystem(const std::string& path)
{
    std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        return nullptr;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get()))
        return nullptr;
    ParticleLayout layout;
    layout.read(document);
    if (!layout.check())
        return nullptr;
    return std::unique_ptr<ParticleMesh::Component>(compileParticleSystem(layout));
}
}

ParticleMesh::Component* loadParticleSystem(double presimSeconds, const std::string& path)
{
    std::unique_ptr<ParticleMesh::Component> component;
    // Every way a layout file can be wrong (missing parts, unknown types, bad numbers or indices,
    // links between different value types) means no system; the callers show no particles then.
    try
    {
        component = readParticleSystem(path);
    }
    catch (const TiXmlExt::Exception&)
    {
        return nullptr;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    if (!component)
        return nullptr;
    component->requestPresim(presimSeconds);
    // Made only after the component exists, because the reloader keeps a reference to it. The
    // component then owns the reloader.
    component->setReloader(std::make_unique<ParticleSystemReloader>(*component, path));
    // From here the caller owns the component.
    return component.release();
}

SceneNodeComponent* asSceneNodeComponent(ParticleMesh::Component* system)
{
    return system;
}

unsigned int attachParticleSystems(SceneNode* node, const std::string& path, double presimSeconds)
{
    if (!node)
        return 0;
    unsigned int attached = 0;
    const std::string& name = node->getNameText();
    // Emptiness is tested first, so name[0] is never read from an empty name.
    if (!name.empty() && name[0] == '_')
    {
        // Each matching node reads and compiles the file again, so no two nodes share a system.
        if (ParticleMesh::Component* component = loadParticleSystem(presimSeconds, path))
        {
            node->addComponent(component);
            ++attached;
        }
    }
    // Children are visited even below a node that got a system, and their counts are added to this
    // one.
    for (SceneNode* child : node->getChildren())
        attached += attachParticleSystems(child, path, presimSeconds);
    return attached;
}

void enableParticleEmitters(SceneNode* node, bool on)
{
    if (!node)
        return;
    for (SceneNodeComponent* component : node->getComponents())
        if (ParticleMesh::Component* particles = asParticles(component))
            particles->setEmitting(on);
    for (SceneNode* child : node->getChildren())
        enableParticleEmitters(child, on);
}

bool isAnyParticleEmitterEnabled(SceneNode* node)
{
    return anyParticles(node, [](const ParticleMesh::Component& particles) { return particles.isEmitting(); });
}

bool areParticlesDead(SceneNode* node)
{
    return !anyParticles(node, [](const ParticleMesh::Component& particles) { return particles.hasLiveParticles(); });
}

bool isParticleComponent(const SceneNodeComponent& component)
{
    return dynamic_cast<const ParticleMesh::Component*>(&component) != nullptr;
}
