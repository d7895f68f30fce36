/*
 * Holds one OpenAL buffer for as long as the clip lives and hands out instances that play it.
 */
#include "engine/sound/SoundAL.h"

#include "engine/sound/SoundInstAL.h"

SoundAL::SoundAL(SoundSystemAL& system, const Name<Sound>& name) : Sound(name), system(system)
{
    // Clears any earlier error so that the check after alGenBuffers sees only its own failure.
    alGetError();
    alGenBuffers(1, &bufferName);
    if (alGetError() != AL_NO_ERROR)
        throw Exception();
}

SoundAL::~SoundAL()
{
    alDeleteBuffers(1, &bufferName);
}

std::unique_ptr<SoundInst> SoundAL::createInstance(SoundThread& group)
{
    return std::make_unique<SoundInstAL>(system, group, this);
}
