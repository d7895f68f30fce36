#pragma once

#include "engine/anim/AnimationInst.h"
#include "engine/anim/AnimationTyped.h"

// An instance that keeps the last value sampled from its animation. A new instance already holds
// the value at its cursor's start.
template <class T>
class AnimationTypedInst : public AnimationInst
{
public:
    explicit AnimationTypedInst(const boost::intrusive_ptr<AnimationTyped<T>>& animation)
        : AnimationInst(animation), typed(animation.get())
    {
        AnimationTypedInst::sample();
    }

    void sample() override { value = typed->sample(getCursor()); }

    T value{};

private:
    AnimationTyped<T>* typed;
};
