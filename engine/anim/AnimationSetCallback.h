#pragma once

#include "engine/core/Callback.h"

class SceneNode;
template <class N>
class AnimationSetInst;

template <class N>
class AnimationSetCallback;

// A listener of an animation-set instance: told when a non-looped instance has finished, and when
// an instance is destroyed while it still plays.
template <>
class AnimationSetCallback<SceneNode> : public Callback<AnimationSetCallback<SceneNode>>
{
public:
    ~AnimationSetCallback() override = default;

    virtual void finished(AnimationSetInst<SceneNode>* instance) = 0;
    virtual void destroyedWhilePlaying(AnimationSetInst<SceneNode>* instance) { (void)instance; }
};
