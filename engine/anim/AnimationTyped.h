#pragma once

#include "engine/anim/Animation.h"

// An animation whose values are of type T.
template <class T>
class AnimationTyped : public Animation
{
public:
    // The value at the cursor's position.
    virtual T sample(const AnimationCursor& cursor) const = 0;
};
