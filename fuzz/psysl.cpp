// Particle layouts (".psysl"): checked, compiled and run for a few frames on a node.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/particles/ParticleServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

MW_FUZZ_TARGET(psysl)
{
    FuzzRig::start();
    FuzzRig::writeInput("input.psysl", data, size);
    Scene scene("fuzz");
    SceneNode* node = SceneNode::create(&scene, Name<SceneNode>("_fx"));
    scene.getRoot()->addChild(node);
    if (attachParticleSystems(node, "/input.psysl", 0.0) == 0)
        return;
    for (int frame = 0; frame < 5; ++frame)
        scene.update(0.1);
    enableParticleEmitters(node, false);
    scene.update(0.1);
    areParticlesDead(node);
}
