#pragma once

#include "engine/anim/Animation.h"
#include "engine/resources/ResourceMan.h"

// The ".anim" resources by name. There is no default: a missing or unreadable animation is null.
class AnimationMan : public ResourceMan<Animation, AnimationMan>
{
public:
    AnimationMan();
};

// The animation manager of the program, made at start-up.
extern AnimationMan* animationMan;
