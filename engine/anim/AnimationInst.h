#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>
#include <memory>

class Animation;
class AnimationCursor;

// A playing use of an animation: its own cursor, and the flags its owner sets. It advances with the
// frame time and wraps (looped) or stops at the ends.
class AnimationInst : public virtual IntrusivePtrBase
{
public:
    ~AnimationInst() override;
    AnimationInst(const AnimationInst&) = delete;
    AnimationInst& operator=(const AnimationInst&) = delete;

    // Advances a playing instance by the frame time, backwards when not forward.
    virtual void update(double seconds);
    // Brings what the instance holds up to date with its cursor.
    virtual void sample() = 0;

    // Moves to an absolute time: wraps into the animation when looped, else stops at the end that
    // was passed. Then seeks and samples.
    void setTime(double time);
    double getTime() const;

    Animation& getAnimation() const { return *animation; }
    AnimationCursor& getCursor() const { return *cursor; }

    bool playing = false;
    bool forward = true;
    bool looped = false;

protected:
    explicit AnimationInst(const boost::intrusive_ptr<Animation>& animation);

private:
    boost::intrusive_ptr<Animation> animation;
    std::unique_ptr<AnimationCursor> cursor;
};
