#pragma once

#include <string>

class SceneNode;
class SceneNodeComponent;
namespace ParticleMesh
{
class Component;
}

// What the game does with particle systems: load one from its layout file, put systems on the
// nodes of a scene, switch emission of a subtree and ask whether its particles are gone. A subtree
// without particle components counts as dead and as not emitting.

// A new particle component for the file, owned by the caller and on no node yet, or null when the
// file is missing, is no layout, fails the layout check or does not compile. Nothing is thrown.
// The presimulation (seconds) runs at the component's first update.
ParticleMesh::Component* loadParticleSystem(double presimSeconds, const std::string& path);
// The particle component as a node component, for callers that add a loaded system to a node.
SceneNodeComponent* asSceneNodeComponent(ParticleMesh::Component* system);
// Loads the file anew onto the node and every node below it, in pre-order, whose name begins with
// '_'; answers how many systems were attached.
unsigned int attachParticleSystems(SceneNode* node, const std::string& path, double presimSeconds);
// Switches birth of new particles in every particle component of the subtree; live particles go on.
void enableParticleEmitters(SceneNode* node, bool on);
// True when some particle component of the subtree gives birth to particles.
bool isAnyParticleEmitterEnabled(SceneNode* node);
// True unless some particle component of the subtree has a live particle.
bool areParticlesDead(SceneNode* node);
// Whether the component is a particle component, whose visibility is its emission.
bool isParticleComponent(const SceneNodeComponent& component);
