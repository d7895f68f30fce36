#pragma once

#include "engine/core/Callback.h"

class SoundFx;

// Told once when a one-shot sound has ended (or never got to play).
class SoundFxCallback : public Callback<SoundFxCallback>
{
public:
    virtual void onSoundFxFinished(SoundFx& sound) = 0;
};
