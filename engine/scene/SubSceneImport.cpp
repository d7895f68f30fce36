#include "engine/scene/SubSceneImport.h"

// No document importer is built in yet, so every sub-scene counts as missing.
Scene* importSubScene(const std::string&, const std::string&)
{
    return nullptr;
}
