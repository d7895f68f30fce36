#pragma once

#include "engine/sound/Sound.h"

// A sound without data: the default while there is no audio device, so every caller's fallback
// still gets an instance it can play.
class DummySound : public Sound
{
public:
    using Sound::Sound;

    std::unique_ptr<SoundInst> createInstance(SoundThread& group) override;
};
