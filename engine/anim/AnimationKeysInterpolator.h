#pragma once

#include "engine/anim/AnimationValueTraits.h"
#include "engine/core/NeverDestroyed.h"

template <class T>
class AnimationKeys;
class AnimationKeysCursor;

// Computes a key track's value at a cursor. Interpolators hold no state: one shared object per
// class and value type, made on first use and never freed; tracks only point to it.
template <class T>
class AnimationKeysInterpolator
{
public:
    virtual T interpolate(const AnimationKeys<T>& track, const AnimationKeysCursor& cursor) const = 0;

protected:
    AnimationKeysInterpolator() = default;
    ~AnimationKeysInterpolator() = default;
};

// Straight-line blend between the previous key and the current one (spherical for rotations).
template <class T>
class AnimationKeysInterpolatorLinear : public AnimationKeysInterpolator<T>
{
public:
    static const AnimationKeysInterpolatorLinear& instance()
    {
        static NeverDestroyed<AnimationKeysInterpolatorLinear> shared;
        return shared.get();
    }

    T interpolate(const AnimationKeys<T>& track, const AnimationKeysCursor& cursor) const override;
};

// Steps: a key's value shows from the moment the cursor leaves that key.
template <class T>
class AnimationKeysInterpolatorConst : public AnimationKeysInterpolator<T>
{
public:
    static const AnimationKeysInterpolatorConst& instance()
    {
        static NeverDestroyed<AnimationKeysInterpolatorConst> shared;
        return shared.get();
    }

    T interpolate(const AnimationKeys<T>& track, const AnimationKeysCursor& cursor) const override;
};
