/*
 * Plays a SoundAL buffer through a source borrowed from the system's pool. Play takes a source and
 * joins the active list, stop returns the source, and the destructor leaves the list. Gain is
 * applied as the stored gain times the group's effective volume.
 */
#include "engine/sound/SoundInstAL.h"

#include "engine/sound/SoundAL.h"
#include "engine/sound/SoundSystemAL.h"
#include "engine/sound/SoundThread.h"

#include <algorithm>

SoundInstAL::SoundInstAL(SoundSystemAL& system, SoundThread& group, SoundAL* sound)
    : SoundInst(group, SoundPtr(sound)), system(&system), clip(*sound)
{
}

SoundInstAL::~SoundInstAL()
{
    // The source goes back to the pool before the instance leaves the active list.
    stop();
    if (active && system)
        system->deactivate(*this);
}

void SoundInstAL::setLooping(bool loop)
{
    looping = loop;
    if (source)
        alSourcei(*source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void SoundInstAL::play()
{
    if (!system)
        return;
    if (!source)
    {
        source = system->sources().take();
        // An empty pool leaves the instance idle, so isPlaying stays false.
        if (!source)
            return;
        alSourcei(*source, AL_BUFFER, static_cast<ALint>(clip.buffer()));
        alSourcei(*source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        // Stopped and played again within one frame, it is still on the list.
        if (!active)
            system->activate(*this);
    }
    alSourcef(*source, AL_GAIN, storedGain * group().effectiveVolume());
    alSourcePlay(*source);
}

void SoundInstAL::stop()
{
    if (!source)
        return;
    if (system)
        system->sources().give(*source);
    source.reset();
}

void SoundInstAL::setGain(float gain)
{
    storedGain = std::clamp(gain, 0.0f, 1.0f);
    if (source)
        alSourcef(*source, AL_GAIN, storedGain * group().effectiveVolume());
}
