#pragma once

#include "engine/anim/AnimationCursor.h"

#include <algorithm>
#include <memory>

// The cursor of an animation combined from three tracks: one cursor per track (absent for a
// missing track). Its time is the furthest of theirs.
class AnimationSeparatedCursor : public AnimationCursor
{
public:
    double time() const override
    {
        double furthest = 0.0;
        for (const auto& cursor : cursors)
            if (cursor)
                furthest = std::max(furthest, cursor->time());
        return furthest;
    }

    std::unique_ptr<AnimationCursor> cursors[3];
};
