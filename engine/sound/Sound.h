#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

class SoundInst;
class SoundThread;

// A whole clip, decoded once and shared by every instance that plays it.
class Sound : public virtual IntrusivePtrBase
{
public:
    explicit Sound(const Name<Sound>& name) : soundName(name) {}
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const Name<Sound>& name() const { return soundName; }

    // Takes over the other sound's name (a cached sound refilled in place).
    virtual void assign(const Sound& other) { soundName = other.soundName; }
    // A new, idle playing use of this clip in the volume group.
    virtual std::unique_ptr<SoundInst> createInstance(SoundThread& group) = 0;

private:
    Name<Sound> soundName;
};

typedef boost::intrusive_ptr<Sound> SoundPtr;
