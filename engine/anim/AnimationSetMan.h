#pragma once

#include "engine/anim/AnimationSet.h"
#include "engine/resources/ResourceMan.h"

// The ".animset" resources by name. A missing set is null; the default resource, which callers
// fall back to, is an empty set named "default".
class AnimationSetMan : public ResourceMan<AnimationSet<SceneNode>, AnimationSetMan>
{
public:
    AnimationSetMan();

    // Reads the file again. A cached set takes the new content in place, so every node playing it
    // sees the change; a file that can no longer be read leaves the cached set empty, as the default.
    void reloadFile(const std::string& path) override;
};

// The animation-set manager of the program, made at start-up.
extern AnimationSetMan* animationSetMan;
