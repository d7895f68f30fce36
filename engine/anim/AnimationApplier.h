#pragma once

#include "engine/anim/AnimationMixer.h"
#include "engine/anim/AnimationTyped.h"

#include <memory>

class SceneNode;

template <class N>
class AnimationApplier;

// Writes one kind of blended value into a node. Appliers hold no state: each is one shared object
// that tracks point to.
template <>
class AnimationApplier<SceneNode>
{
public:
    // A new, empty mixer of the applier's value type.
    virtual std::unique_ptr<AnimationMixer> createMixer() const = 0;
    // Blends the mixer's values and writes the result; absolute for priority 0, which sets the
    // property, while higher priorities modify it.
    virtual void blendAndApply(SceneNode& node, AnimationMixer& mixer, bool absolute) const = 0;
    // Whether the animation gives values of the applier's type.
    virtual bool accepts(const Animation& animation) const = 0;

protected:
    AnimationApplier() = default;
    ~AnimationApplier() = default;
};

template <class N, class T>
class AnimationApplierTyped;

// The mixing half of an applier for values of type T; the concrete appliers write the value.
template <class T>
class AnimationApplierTyped<SceneNode, T> : public AnimationApplier<SceneNode>
{
public:
    typedef typename AnimationValueTraits<T>::Mixed Value;

    std::unique_ptr<AnimationMixer> createMixer() const override { return std::make_unique<AnimationMixerTyped<T>>(); }

    void blendAndApply(SceneNode& node, AnimationMixer& mixer, bool absolute) const override
    {
        apply(node, static_cast<AnimationMixerTyped<T>&>(mixer).blend(), absolute);
    }

    bool accepts(const Animation& animation) const override
    {
        return dynamic_cast<const AnimationTyped<T>*>(&animation) != nullptr;
    }

    // What one track alone does with its value.
    virtual void apply(SceneNode& node, const Value& value, bool absolute) const = 0;
};
