#pragma once

#include "engine/anim/AnimationTypedInst.h"
#include "engine/anim/AnimationValueTraits.h"

#include <array>
#include <cstddef>

class AnimationInst;

// Collects the weighted values that one node's tracks give one (applier, priority) in one frame.
class AnimationMixer
{
public:
    virtual ~AnimationMixer() = default;

    // Appends the weight and the value the instance holds.
    virtual void push(float weight, const AnimationInst& instance) = 0;
    virtual void clear() = 0;
    virtual bool isEmpty() const = 0;
};

// A mixer of values of type T: a fixed room of pairs, so mixing allocates nothing per frame.
template <class T>
class AnimationMixerTyped : public AnimationMixer
{
public:
    typedef typename AnimationValueTraits<T>::Mixed Value;
    static constexpr std::size_t capacity = 20;

    struct Pair
    {
        float weight;
        Value value;
    };

    // The instance must be an AnimationTypedInst<T>; the tracks that feed a mixer are checked
    // against their applier's value type when they are added. Values beyond the room are ignored.
    void push(float weight, const AnimationInst& instance) override
    {
        if (count >= capacity)
            return;
        pairs[count++] = Pair{weight, AnimationValueTraits<T>::toMixed(static_cast<const AnimationTypedInst<T>&>(instance).value)};
    }

    void clear() override { count = 0; }
    bool isEmpty() const override { return count == 0; }
    std::size_t size() const { return count; }

    // Sorts the pairs by ascending weight, keeping the push order among equal weights, then folds
    // them: each further value is approached by the fraction W / (W + w), W being the weight
    // gathered so far. Stored animation data is tuned to exactly this rule, so each value carries
    // the weight of the ones before it; pictures keep the first, lightest one.
    Value blend()
    {
        if (count == 0)
            return Value{};
        for (std::size_t i = 1; i < count; ++i)
        {
            const Pair moving = pairs[i];
            std::size_t j = i;
            for (; j > 0 && pairs[j - 1].weight > moving.weight; --j)
                pairs[j] = pairs[j - 1];
            pairs[j] = moving;
        }
        Value value = pairs[0].value;
        float gathered = pairs[0].weight;
        for (std::size_t i = 1; i < count; ++i)
        {
            const float sum = gathered + pairs[i].weight;
            // Weights that cancel out leave the value where it is.
            const float fraction = sum != 0.0f ? gathered / sum : 0.0f;
            value = AnimationValueTraits<T>::between(value, pairs[i].value, fraction);
            gathered = sum;
        }
        return value;
    }

private:
    std::array<Pair, capacity> pairs{};
    std::size_t count = 0;
};
