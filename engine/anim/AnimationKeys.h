#pragma once

#include "engine/anim/AnimationCursor.h"
#include "engine/anim/AnimationKeysInterpolator.h"
#include "engine/anim/AnimationTypedInst.h"

#include <cstddef>
#include <vector>

// A key track: values at points in time. A key's duration is the time since the previous key (for
// key 0 the time before it, normally 0). A cyclic track treats the last key as key 0's predecessor.
template <class T>
class AnimationKeys : public AnimationTyped<T>
{
public:
    struct Key
    {
        T value;
        double duration;
    };

    // A cursor leaves a key this long before the key's end.
    static constexpr double keyExitMargin = 0.001;

    AnimationKeys() = default;

    // Appends a key; the total length grows by its duration.
    void appendKey(const T& value, double duration)
    {
        keys.push_back(Key{value, duration});
        totalLength += duration;
    }

    // Inserts a key at an absolute time. A key inserted at the time of an existing key goes after
    // it with duration 0; the following key is shortened so that its own time stays.
    void insertKey(const T& value, double time)
    {
        std::size_t i = 0;
        while (i < keys.size() && time - keys[i].duration >= 0.0)
        {
            time -= keys[i].duration;
            ++i;
        }
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(i), Key{value, time});
        if (i + 1 < keys.size())
            keys[i + 1].duration -= time;
        else
            totalLength += time;
    }

    void setLinearInterpolation() { interpolator = &AnimationKeysInterpolatorLinear<T>::instance(); }
    void setConstInterpolation() { interpolator = &AnimationKeysInterpolatorConst<T>::instance(); }
    const AnimationKeysInterpolator<T>* getInterpolator() const { return interpolator; }

    void setCyclic(bool on) { cyclic = on; }
    bool isCyclic() const { return cyclic; }

    const std::vector<Key>& getKeys() const { return keys; }

    double length() const override { return totalLength; }

    // Walks forward from the cursor's key; a time before the cursor restarts from key 0. A cursor
    // leaves a key keyExitMargin before the key's end, so every key boundary crossed puts the time
    // inside the following keys that much further ahead, and keys no longer than the margin are
    // passed over. This drift is part of how stored animations were timed.
    void seek(AnimationCursor& base, double time) const override
    {
        AnimationKeysCursor& cursor = static_cast<AnimationKeysCursor&>(base);
        if (time == cursor.absoluteTime)
            return;
        double rest = time - cursor.absoluteTime;
        if (rest < 0.0)
        {
            cursor.keyIndex = 0;
            cursor.timeInKey = 0.0;
            cursor.absoluteTime = 0.0;
            rest = time;
        }
        if (cursor.keyIndex >= keys.size())
        {
            seekToEnd(cursor);
            return;
        }
        for (;;)
        {
            const double gap = keys[cursor.keyIndex].duration - keyExitMargin - cursor.timeInKey;
            if (rest < gap)
            {
                cursor.timeInKey += rest;
                cursor.absoluteTime += rest;
                return;
            }
            ++cursor.keyIndex;
            cursor.absoluteTime += gap;
            cursor.timeInKey = 0.0;
            rest -= gap;
            if (cursor.keyIndex >= keys.size())
            {
                seekToEnd(cursor);
                return;
            }
        }
    }

    void seekToEnd(AnimationCursor& base) const override
    {
        AnimationKeysCursor& cursor = static_cast<AnimationKeysCursor&>(base);
        cursor.keyIndex = static_cast<unsigned int>(keys.size());
        cursor.timeInKey = 0.0;
        cursor.absoluteTime = totalLength;
    }

    std::unique_ptr<AnimationCursor> newCursor() const override { return std::make_unique<AnimationKeysCursor>(); }

    boost::intrusive_ptr<AnimationInst> createInstance() override
    {
        return new AnimationTypedInst<T>(boost::intrusive_ptr<AnimationTyped<T>>(this));
    }

    T sample(const AnimationCursor& cursor) const override
    {
        return interpolator->interpolate(*this, static_cast<const AnimationKeysCursor&>(cursor));
    }

private:
    std::vector<Key> keys;
    bool cyclic = false;
    double totalLength = 0.0;
    const AnimationKeysInterpolator<T>* interpolator = &AnimationKeysInterpolatorConst<T>::instance();
};

// Interpolators are defined here, where the track's keys are known.

template <class T>
T AnimationKeysInterpolatorLinear<T>::interpolate(const AnimationKeys<T>& track, const AnimationKeysCursor& cursor) const
{
    const auto& keys = track.getKeys();
    const std::size_t i = cursor.keyIndex;
    const typename AnimationKeys<T>::Key* previous = nullptr;
    if (i > 0 && i <= keys.size())
        previous = &keys[i - 1];
    else if (i == 0 && track.isCyclic() && !keys.empty())
        previous = &keys.back();
    const typename AnimationKeys<T>::Key* current = i < keys.size() ? &keys[i] : nullptr;

    if (!previous && !current)
        return T{};
    if (!previous)
        return current->value;
    if (!current)
        return previous->value;
    // A key of no duration is reached the moment it is entered.
    const float f = current->duration > 0.0 ? static_cast<float>(cursor.timeInKey / current->duration) : 1.0f;
    return AnimationValueTraits<T>::between(previous->value, current->value, f);
}

template <class T>
T AnimationKeysInterpolatorConst<T>::interpolate(const AnimationKeys<T>& track, const AnimationKeysCursor& cursor) const
{
    const auto& keys = track.getKeys();
    if (keys.empty())
        return T{};
    const std::size_t i = cursor.keyIndex;
    if (i > 0)
        return keys[i <= keys.size() ? i - 1 : keys.size() - 1].value;
    return track.isCyclic() ? keys.back().value : keys.front().value;
}
