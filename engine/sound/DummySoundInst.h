#pragma once

#include "engine/sound/SoundInst.h"

// The silent instance of a DummySound: it never plays.
class DummySoundInst : public SoundInst
{
public:
    using SoundInst::SoundInst;

    void setLooping(bool) override {}
    bool isLooping() const override { return false; }
    bool isPlaying() const override { return false; }
    void play() override {}
    void stop() override {}
    void setGain(float) override {}
};
