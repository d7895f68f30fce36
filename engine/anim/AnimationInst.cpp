/*
 * Plays an animation through its own cursor. update turns the frame time into an absolute time,
 * and setTime wraps or clamps that time, then seeks and samples.
 */
#include "engine/anim/AnimationInst.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCursor.h"

#include <cmath>

AnimationInst::AnimationInst(const boost::intrusive_ptr<Animation>& animation)
    : animation(animation), cursor(animation->newCursor())
{
}

AnimationInst::~AnimationInst() = default;

void AnimationInst::update(double seconds)
{
    if (!playing)
        return;
    setTime(forward ? cursor->time() + seconds : cursor->time() - seconds);
}

void AnimationInst::setTime(double time)
{
    const double length = animation->length();
    if (looped && !(length > 0.0))
    {
        // Nothing to wrap into: the instance keeps playing and shows the final value.
        animation->seekToEnd(*cursor);
        sample();
        return;
    }
    if (time < 0.0 || time >= length)
    {
        // Looped, length 2: time 5 wraps to fmod 1, and time -0.5 becomes 2 - 0.5 = 1.5.
        if (looped)
            time = time >= 0.0 ? std::fmod(time, length) : length - std::fmod(-time, length);
        else
        {
            // Passing an end stops playing, so update does nothing more until playing is set
            // again.
            playing = false;
            time = time < 0.0 ? 0.0 : length;
        }
    }
    animation->seek(*cursor, time);
    sample();
}

double AnimationInst::getTime() const
{
    return cursor->time();
}
