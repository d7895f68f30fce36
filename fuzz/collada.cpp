// COLLADA documents (".dae"): the whole import, with the materials and pictures of the sample game.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"

#include <memory>

MW_FUZZ_TARGET(collada)
{
    FuzzRig::start();
    std::unique_ptr<Scene> scene(
        Collada::Import::importScene("loop", "/input.dae", reinterpret_cast<const char*>(data), size));
    if (scene)
        scene->update(0.1);
}
