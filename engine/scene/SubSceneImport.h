#pragma once

#include <string>

class Scene;

// Loads a document that a layout hangs below one of its objects into a scene of its own, whose
// animation sets carry the given name. The answer belongs to the caller; null when the file is
// missing or cannot be imported.
Scene* importSubScene(const std::string& path, const std::string& animationSetName);
