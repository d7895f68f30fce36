/*
 * Loads a sub-scene by passing the path and animation-set name to the Collada importer.
 */
#include "engine/scene/SubSceneImport.h"

#include "engine/scene/ColladaImport.h"

Scene* importSubScene(const std::string& path, const std::string& animationSetName)
{
    return Collada::Import::loadScene(path, animationSetName);
}
