/*
 * A typed animation that returns its one stored value at every cursor and has length 0. Seeking
 * does nothing, and its cursor is a plain time.
 */
#pragma once

#include "engine/anim/AnimationCursor.h"
#include "engine/anim/AnimationTypedInst.h"

// One value for all time; its length is 0.
template <class T>
class AnimationConstant : public AnimationTyped<T>
{
public:
    explicit AnimationConstant(const T& value) : value(value) {}

    double length() const override { return 0.0; }
    // Nothing to move: the cursor keeps time 0, which is also the length, and sample ignores the
    // cursor anyway.
    void seek(AnimationCursor&, double) const override {}
    std::unique_ptr<AnimationCursor> newCursor() const override { return std::make_unique<AnimationCursorTime>(); }
    boost::intrusive_ptr<AnimationInst> createInstance() override
    {
        return new AnimationTypedInst<T>(boost::intrusive_ptr<AnimationTyped<T>>(this));
    }
    T sample(const AnimationCursor&) const override { return value; }

    const T& getValue() const { return value; }

private:
    T value;
};
