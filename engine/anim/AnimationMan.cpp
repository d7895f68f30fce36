#include "engine/anim/AnimationMan.h"

#include "engine/anim/AnimationReader.h"

AnimationMan* animationMan = nullptr;

AnimationMan::AnimationMan()
{
    addLoader("anim", readAnimation, LoadByPath());
}
