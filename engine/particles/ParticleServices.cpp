#include "engine/particles/ParticleServices.h"

ParticleMesh::Component* loadParticleSystem(double, const std::string&)
{
    return nullptr;
}

SceneNodeComponent* asSceneNodeComponent(ParticleMesh::Component*)
{
    return nullptr;
}

unsigned int attachParticleSystems(SceneNode*, const std::string&, double)
{
    return 0;
}

void enableParticleEmitters(SceneNode*, bool)
{
}

bool areParticlesDead(SceneNode*)
{
    return true;
}

bool isParticleComponent(const SceneNodeComponent&)
{
    return false;
}
