#pragma once

#include "engine/sound/Sound.h"

#include <AL/al.h>

class SoundSystemAL;

// A clip held in one OpenAL buffer.
class SoundAL : public Sound
{
public:
    // The buffer could not be generated.
    struct Exception
    {
    };

    // Generates the (empty) buffer; throws Exception when OpenAL has no buffer to give.
    SoundAL(SoundSystemAL& system, const Name<Sound>& name);
    ~SoundAL() override;

    ALuint buffer() const { return bufferName; }

    std::unique_ptr<SoundInst> createInstance(SoundThread& group) override;

private:
    SoundSystemAL& system;
    ALuint bufferName = 0;
};
