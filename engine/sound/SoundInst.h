#pragma once

#include "engine/sound/Sound.h"

// A playing use of a sound in a volume group; the group's effective volume scales its gain.
class SoundInst
{
public:
    SoundInst(SoundThread& group, SoundPtr sound) : owner(group), clip(std::move(sound)) {}
    virtual ~SoundInst() = default;
    SoundInst(const SoundInst&) = delete;
    SoundInst& operator=(const SoundInst&) = delete;

    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    virtual bool isPlaying() const = 0;
    // Starts the clip, from its beginning when it is already playing.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setGain(float gain) = 0;

    float gain() const { return storedGain; }
    SoundThread& group() const { return owner; }
    Sound& sound() const { return *clip; }

protected:
    float storedGain = 1.0f;

private:
    SoundThread& owner;
    SoundPtr clip;
};
