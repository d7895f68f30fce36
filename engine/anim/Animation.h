#pragma once

#include "engine/core/IntrusivePtrBase.h"

#include <boost/intrusive_ptr.hpp>
#include <memory>

class AnimationCursor;
class AnimationInst;

// A shared value that changes over time and has a length in seconds. Playing uses of it are
// AnimationInst objects, each with its own cursor.
class Animation : public virtual IntrusivePtrBase
{
public:
    ~Animation() override;

    // Takes over the content of a freshly loaded copy of the same resource. Tracks and constants
    // have nothing to take over.
    virtual Animation& assign(const Animation& other);
    virtual double length() const = 0;
    // Moves a cursor made by this animation to an absolute time.
    virtual void seek(AnimationCursor& cursor, double time) const = 0;
    virtual std::unique_ptr<AnimationCursor> newCursor() const = 0;
    // A new instance, not playing yet.
    virtual boost::intrusive_ptr<AnimationInst> createInstance() = 0;

    // Puts a cursor where a walk past the last moment leaves it, showing the final value. A seek to
    // the length does not always get there: the cursor may already stand at that time.
    virtual void seekToEnd(AnimationCursor& cursor) const;

protected:
    Animation() = default;
};
