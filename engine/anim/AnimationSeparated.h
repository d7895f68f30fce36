/*
 * Holds three optional float tracks and drives them in lockstep, with derived classes combining
 * the three samples into T. The length is the longest track's length. Seeking, or seeking to the
 * end, moves each present track through its own sub-cursor. A new cursor carries one sub-cursor
 * per present track. Every cursor given to seek, seekToEnd or sampleTracks must come from this
 * class's newCursor, because it is cast to AnimationSeparatedCursor without a check.
 */
#pragma once

#include "engine/anim/AnimationSeparatedCursor.h"
#include "engine/anim/AnimationTyped.h"
#include "engine/anim/AnimationTypedInst.h"

#include <boost/intrusive_ptr.hpp>

#include <algorithm>

// The common walk of an animation whose value is built from three scalar tracks, each moved by
// its own cursor; a missing track reads as 0. Derived classes say how the three values combine.
template <class T>
class AnimationSeparated : public AnimationTyped<T>
{
public:
    typedef boost::intrusive_ptr<AnimationTyped<float>> Track;

    AnimationSeparated(const Track& x, const Track& y, const Track& z) : tracks{x, y, z} {}

    double length() const override
    {
        // Starting at 0 means that with no tracks present the length is 0. Tracks of 2.0 and 3.5
        // give 3.5.
        double longest = 0.0;
        for (const Track& track : tracks)
            if (track)
                longest = std::max(longest, track->length());
        return longest;
    }

    void seek(AnimationCursor& base, double time) const override
    {
        AnimationSeparatedCursor& cursor = static_cast<AnimationSeparatedCursor&>(base);
        // A missing track has no sub-cursor, so checking the track also keeps the null cursor slot
        // from being dereferenced.
        for (int i = 0; i < 3; ++i)
            if (tracks[i])
                tracks[i]->seek(*cursor.cursors[i], time);
    }

    void seekToEnd(AnimationCursor& base) const override
    {
        AnimationSeparatedCursor& cursor = static_cast<AnimationSeparatedCursor&>(base);
        for (int i = 0; i < 3; ++i)
            if (tracks[i])
                tracks[i]->seekToEnd(*cursor.cursors[i]);
    }

    std::unique_ptr<AnimationCursor> newCursor() const override
    {
        std::unique_ptr<AnimationSeparatedCursor> cursor(new AnimationSeparatedCursor);
        for (int i = 0; i < 3; ++i)
            if (tracks[i])
                cursor->cursors[i] = tracks[i]->newCursor();
        return cursor;
    }

    boost::intrusive_ptr<AnimationInst> createInstance() override
    {
        // The intrusive pointer takes a reference on this set, so the instance keeps its animation
        // alive.
        return new AnimationTypedInst<T>(boost::intrusive_ptr<AnimationTyped<T>>(this));
    }

    // axis must be 0, 1 or 2, and the result may be null.
    const Track& getTrack(int axis) const { return tracks[axis]; }

protected:
    // The three samples at the cursor.
    void sampleTracks(const AnimationCursor& base, float values[3]) const
    {
        const AnimationSeparatedCursor& cursor = static_cast<const AnimationSeparatedCursor&>(base);
        for (int i = 0; i < 3; ++i)
            values[i] = tracks[i] ? tracks[i]->sample(*cursor.cursors[i]) : 0.0f;
    }

private:
    Track tracks[3];
};
