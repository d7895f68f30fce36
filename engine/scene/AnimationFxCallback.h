#pragma once

#include "engine/core/Callback.h"

class AnimationFx;

// Told when an animation effect is over: its set played to the end, or its node went away first.
class AnimationFxCallback : public Callback<AnimationFxCallback>
{
public:
    ~AnimationFxCallback() override = default;
    virtual void finished(AnimationFx* effect) = 0;
};
