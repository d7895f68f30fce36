#pragma once

#include "engine/resources/ResourceMan.h"
#include "engine/sound/Sound.h"

// The cache of whole clips, built and owned by the sound system, which registers the "ogg" loader
// when audio works. Its default sound "default" is what callers play for a missing name.
class SoundMan : public ResourceMan<Sound, SoundMan>
{
public:
    SoundMan() = default;
};
