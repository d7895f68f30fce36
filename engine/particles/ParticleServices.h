#pragma once

#include <string>

class SceneNode;
class SceneNodeComponent;
namespace ParticleMesh
{
class Component;
}

// What the scene graph asks of particle systems. Particle systems cannot be loaded yet: no node
// holds a particle component, so loading gives nothing, nothing is attached, switching emission
// has nothing to switch and every subtree counts as dead.

// A new particle component for the file, owned by the caller, or null.
ParticleMesh::Component* loadParticleSystem(double presimSeconds, const std::string& path);
// The particle component as a node component, for callers that add a loaded system to a node.
SceneNodeComponent* asSceneNodeComponent(ParticleMesh::Component* system);
// Adds a system to every node of the subtree whose name begins with '_'; answers how many.
unsigned int attachParticleSystems(SceneNode* node, const std::string& path, double presimSeconds);
// Switches emission of every particle component in the subtree.
void enableParticleEmitters(SceneNode* node, bool on);
// True unless some particle component of the subtree has a live particle.
bool areParticlesDead(SceneNode* node);
// Whether the component is a particle component, whose visibility is its emission.
bool isParticleComponent(const SceneNodeComponent& component);
