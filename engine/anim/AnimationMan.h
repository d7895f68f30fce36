#pragma once

#include "engine/anim/Animation.h"
#include "engine/resources/ResourceMan.h"

// The ".anim" resources by name. There is no default: a missing or unreadable animation is null.
class AnimationMan : public ResourceMan<Animation, AnimationMan>
{
public:
    AnimationMan();

    // Reads the file again. A cached animation is refilled through its own assign, which leaves key
    // tracks and constants as they are: instances keep cursors into their keys. An animation not
    // cached yet is cached.
    void reloadFile(const std::string& path) override;
};

// The animation manager of the program, made at start-up.
extern AnimationMan* animationMan;
