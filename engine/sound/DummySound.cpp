/*
 * Gives every DummySound a silent instance that holds a reference to it.
 */
#include "engine/sound/DummySound.h"

#include "engine/sound/DummySoundInst.h"

std::unique_ptr<SoundInst> DummySound::createInstance(SoundThread& group)
{
    return std::make_unique<DummySoundInst>(group, SoundPtr(this));
}
